/*
 * Builds an AnimGraph from a parsed JSON document; problems it finds are thrown as LoadError
 * naming the file and the item. ReadAnimGraph makes a GraphReader for one document, and its Read
 * works in a fixed order because later sections refer to earlier ones: state names, state bodies,
 * parameters, transitions with their conditions, and last the default state. State and parameter
 * names in transitions and conditions become indices into the graph's lists. Hook fields are
 * compiled through the caller's CompileScope, or through NoScope if there is none.
 */
#include "engine/anim/anim_graph_reader.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/data/field_codecs.hpp"
#include "engine/data/json_numbers.hpp"
#include "engine/data/load_error.hpp"
#include "engine/data/sprite_text.hpp"

namespace engine {
namespace {

// Used when the caller has no runtime: hook fields that name templates or layers fail.
class NoScope : public CompileScope {
  public:
    int FindNode(std::string_view) const override { return -1; }
    std::vector<const ComponentType*> NodeComponents(int) const override { return {}; }
    // Throws where the other lookups return -1; ReadHook catches the FieldError and adds the hook
    // and field to the message.
    const Template* FindTemplate(const std::string&) override {
        throw FieldError("no templates can be named here");
    }
    int LayerByName(std::string_view) const override { return -1; }
};

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// How messages name a field of a state hook: "<item> (<hook>): field '<key>'".
std::string HookField(const std::string& item, const std::string& hook, const std::string& key) {
    std::string where = item;
    where.append(" (").append(hook).append("): field ").append(Quoted(key));
    return where;
}

// Judges the value, not its spelling: 3 and 3.0 pass, 3.5 and 3000000000 do not. A double holds
// every 32-bit int exactly, so the comparison loses nothing. Callers test this before get<int>(),
// which does no range check of its own.
bool IsWholeInt(const Json& j) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    return std::floor(v) == v && v >= std::numeric_limits<int>::min() &&
           v <= std::numeric_limits<int>::max();
}

// Holds the state of reading one document. Read moves the finished graph out, so each document
// needs a new reader.
class GraphReader {
  public:
    // With a null scope, scope_ points at this reader's own noScope_. A copied reader would still
    // point into the one it was copied from, so keep it where it was made.
    GraphReader(const std::string& file, CompileScope* scope, const StateHookRegistry& hooks)
        : file_(file), scope_(scope ? scope : &noScope_), hooks_(hooks) {}

    AnimGraph Read(const Json& doc) {
        if (!doc.is_object()) Fail("", "a graph is a JSON object {\"states\": [...], ...}");
        CheckKeys(doc, {"states", "parameters", "transitions", "default"}, "");
        // The caller's text for the file, not something from the JSON; AnimGraphLibrary passes the
        // whole path.
        graph_.name = file_;
        const Json* states = Member(doc, "states");
        if (!states || !states->is_array() || states->empty()) {
            Fail("", "\"states\" must be a list of at least one state");
        }
        // A pass of its own that adds one state per JSON item in the same order, so the loop below
        // can pair both lists by index. No state is added afterwards, which keeps the references
        // given to ReadState valid.
        ReadStateNames(*states);
        for (std::size_t i = 0; i < states->size(); ++i) ReadState((*states)[i], graph_.states[i]);
        // Must come before the transitions, whose conditions look up parameters by name and need
        // their types.
        if (const Json* params = Member(doc, "parameters")) ReadParameters(*params);
        // One list per state, made even if the file has no "transitions", so a state's index can
        // be used on it directly.
        graph_.transitionsFrom.resize(graph_.states.size());
        if (const Json* transitions = Member(doc, "transitions")) ReadTransitions(*transitions);
        // Without this key the index stays 0, the first state in the file.
        if (const Json* def = Member(doc, "default")) {
            if (!def->is_string()) Fail("\"default\"", "expected a state name");
            graph_.defaultState = graph_.FindState(def->get<std::string>());
            if (graph_.defaultState < 0) {
                Fail("\"default\"", "no state " + Quoted(def->get<std::string>()));
            }
        }
        // A member is not moved by a plain return, so the move is spelled out to avoid copying the
        // whole graph.
        return std::move(graph_);
    }

  private:
    // Gives "file: item: message", or "file: message" for an empty item. Because it never returns,
    // code after a failed check can use the checked pointer or value without an else branch.
    [[noreturn]] void Fail(const std::string& item, const std::string& message) const {
        throw LoadError(file_ + ": " + (item.empty() ? "" : item + ": ") + message);
    }

    // Null means the key is absent. A key written with the value null still gives a pointer, so
    // fields that accept null, such as "arg" and "exitTime", test for it themselves. The pointer
    // refers into the document.
    static const Json* Member(const Json& obj, const char* key) {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    // Refuses a misspelt optional key, for example "lop" for "loop", which would otherwise leave
    // the default in force without a word. The caller must have checked that obj is an object.
    void CheckKeys(const Json& obj, std::initializer_list<const char*> allowed,
                   const std::string& item) const {
        for (const auto& [key, value] : obj.items()) {
            bool known = false;
            for (const char* a : allowed) known = known || key == a;
            if (!known) Fail(item, "unknown key " + Quoted(key));
        }
    }

    // Also establishes that each item is an object, which ReadState takes for granted.
    void ReadStateNames(const Json& states) {
        for (std::size_t i = 0; i < states.size(); ++i) {
            const Json& s = states[i];
            std::string item = "state " + std::to_string(i);
            if (!s.is_object()) Fail(item, "expected an object");
            const Json* name = Member(s, "name");
            if (!name || !name->is_string() || name->get<std::string>().empty()) {
                Fail(item, "every state needs a \"name\" string");
            }
            std::string text = name->get<std::string>();
            // ReadTransitions takes "any" as the any-state source, so a state of that name could
            // not be told apart from it.
            if (text == "any") Fail(item, "\"any\" names every state in transitions");
            // Only earlier states are in the list at this point, so a hit means a repeated name.
            if (graph_.FindState(text) >= 0) Fail("state " + Quoted(text), "named twice");
            AnimState state;
            state.name = text;
            graph_.states.push_back(std::move(state));
        }
    }

    void ReadState(const Json& s, AnimState& state) {
        const std::string item = "state " + Quoted(state.name);
        CheckKeys(s, {"name", "sprite", "fps", "loop", "frames", "events", "hooks"}, item);
        if (const Json* sprite = Member(s, "sprite")) {
            if (!sprite->is_string()) Fail(item, "\"sprite\" must be a sprite sheet name");
            state.sprite = sprite->get<std::string>();
        }
        const Json* fps = Member(s, "fps");
        // Length divides by fps, hence nothing at or below 0; rates above 1000 are refused as
        // well.
        if (!fps || !fps->is_number() || !(fps->get<double>() > 0) || fps->get<double>() > 1000) {
            Fail(item, "\"fps\" must be a number above 0 (frames per second)");
        }
        state.fps = fps->get<float>();
        if (const Json* loop = Member(s, "loop")) {
            if (!loop->is_boolean()) Fail(item, "\"loop\" must be true or false");
            state.loop = loop->get<bool>();
        }
        // Fps and frames have to be set before the events, since an event given in seconds is
        // converted with the state's length.
        ReadFrames(Member(s, "frames"), state, item);
        if (const Json* events = Member(s, "events")) {
            if (!events->is_array()) Fail(item, "\"events\" must be a list");
            for (std::size_t i = 0; i < events->size(); ++i) {
                state.events.push_back(
                    ReadEvent((*events)[i], state, item + ": event " + std::to_string(i)));
            }
        }
        if (const Json* hooks = Member(s, "hooks")) {
            if (!hooks->is_array()) Fail(item, "\"hooks\" must be a list");
            for (std::size_t i = 0; i < hooks->size(); ++i) {
                state.hooks.push_back(ReadHook((*hooks)[i], item + ": hook " + std::to_string(i)));
            }
        }
    }

    // Accepts two forms: a count, where 4 means frames 0, 1, 2, 3, or a list, which keeps its
    // order and repeats, as in [0, 1, 2, 1]. Neither form can leave the state without frames.
    void ReadFrames(const Json* frames, AnimState& state, const std::string& item) const {
        const std::string rule =
            "\"frames\" must be a list of sheet frame indices or a count (1 to " +
            std::to_string(kMaxSpriteFrames) + ")";
        if (!frames) Fail(item, rule);
        if (frames->is_number()) {
            // IsWholeInt comes first so that get<int>() runs only on a number that fits.
            if (!IsWholeInt(*frames) || frames->get<int>() < 1 ||
                frames->get<int>() > kMaxSpriteFrames) {
                Fail(item, rule);
            }
            for (int f = 0; f < frames->get<int>(); ++f) state.frames.push_back(f);
            return;
        }
        if (!frames->is_array() || frames->empty() ||
            frames->size() > static_cast<std::size_t>(kMaxSpriteFrames)) {
            Fail(item, rule);
        }
        for (std::size_t i = 0; i < frames->size(); ++i) {
            const Json& f = (*frames)[i];
            // Checked against the general limit only; the sprite sheet is not opened here, so its
            // own frame count plays no part.
            if (!IsWholeInt(f) || f.get<int>() < 0 || f.get<int>() >= kMaxSpriteFrames) {
                Fail(item, "frame " + std::to_string(i) + " must be a sheet frame index (0 to " +
                               std::to_string(kMaxSpriteFrames - 1) + ")");
            }
            state.frames.push_back(f.get<int>());
        }
    }

    // Needs the state's fps and frames already read. Whichever way the time is written, the event
    // stores it normalised.
    AnimEvent ReadEvent(const Json& e, const AnimState& state, const std::string& item) const {
        if (!e.is_object()) Fail(item, "expected {\"time\": t, \"call\": operation}");
        CheckKeys(e, {"time", "seconds", "call", "arg"}, item);
        AnimEvent event;
        const Json* time = Member(e, "time");
        const Json* seconds = Member(e, "seconds");
        // Equal results mean both keys or neither were given; exactly one is required.
        if ((time != nullptr) == (seconds != nullptr)) {
            Fail(item, "give either \"time\" (normalised) or \"seconds\"");
        }
        if (time) {
            if (!time->is_number() || time->get<double>() < 0 || time->get<double>() > 1) {
                Fail(item, "\"time\" must be a normalised time from 0 to 1");
            }
            event.time = time->get<float>();
        } else {
            // Four frames at 8 fps last 0.5 s, so "seconds": 0.25 is stored as time 0.5. The upper
            // bound keeps the quotient from passing 1, the end of the pass.
            double length = state.Length();
            if (!seconds->is_number() || seconds->get<double>() < 0 ||
                seconds->get<double>() > length) {
                Fail(item, "\"seconds\" must lie within the state's length of " +
                               std::to_string(length) + " s");
            }
            event.time = static_cast<float>(seconds->get<double>() / length);
        }
        const Json* call = Member(e, "call");
        if (!call || !call->is_string() || call->get<std::string>().empty()) {
            Fail(item, "\"call\" must name an operation");
        }
        event.call = call->get<std::string>();
        // A null "arg" counts as none and leaves event.arg at its default.
        if (const Json* arg = Member(e, "arg"); arg && !arg->is_null()) {
            // Here the spelling does matter: 3 becomes an int, while 3.0 goes on to the float
            // branch. So does 3000000000, a JSON integer too large for int. This test must stay
            // ahead of JsonFloat, or whole numbers would arrive as floats.
            if (arg->is_number_integer() && IsWholeInt(*arg)) {
                event.arg = arg->get<int>();
            } else if (const std::optional<float> number = JsonFloat(*arg)) {
                event.arg = *number;
            } else if (arg->is_number()) {
                Fail(item, "\"arg\" is beyond float range");
            } else if (arg->is_string()) {
                event.arg = arg->get<std::string>();
            } else {
                Fail(item, "\"arg\" must be a number or a string");
            }
        }
        return event;
    }

    // A bare string is the short form of an object with only "type": the hook gets no fields.
    // Anything that is neither string nor object leaves typeName null and fails.
    StateHookEntry ReadHook(const Json& h, const std::string& item) const {
        const Json* typeName = h.is_string() ? &h : (h.is_object() ? Member(h, "type") : nullptr);
        if (!typeName || !typeName->is_string()) {
            Fail(item, "expected a hook type name or {\"type\": name, field: value...}");
        }
        std::string name = typeName->get<std::string>();
        StateHookEntry entry;
        entry.type = hooks_.Find(name);
        if (!entry.type) Fail(item, "no hook type " + Quoted(name) + " is registered");
        if (h.is_object()) {
            // The allowed keys depend on the hook type, so CheckKeys is not used; each key except
            // "type" goes to the type's own compile.
            for (const auto& [key, value] : h.items()) {
                if (key == "type") continue;
                try {
                    // Both error types caught below leave as a LoadError with the place in front,
                    // such as "run.json: state 'idle': hook 0 (Blink): field 'rate': ...".
                    entry.fields.push_back(entry.type->compile(key, value, *scope_));
                } catch (const FieldError& e) {
                    Fail(HookField(item, name, key), e.what());
                } catch (const LoadError& e) {
                    Fail(HookField(item, name, key), e.what());
                }
            }
        }
        return entry;
    }

    // Fills graph_.parameters in file order; conditions store positions in this list, so the order
    // must not change afterwards.
    void ReadParameters(const Json& params) {
        if (!params.is_array()) Fail("", "\"parameters\" must be a list");
        for (std::size_t i = 0; i < params.size(); ++i) {
            const Json& p = params[i];
            std::string item = "parameter " + std::to_string(i);
            if (!p.is_object()) Fail(item, "expected {\"name\": n, \"type\": t}");
            const Json* name = Member(p, "name");
            if (!name || !name->is_string() || name->get<std::string>().empty()) {
                Fail(item, "every parameter needs a \"name\" string");
            }
            AnimParameter param;
            param.name = name->get<std::string>();
            // From here on messages use the name instead of the position.
            item = "parameter " + Quoted(param.name);
            CheckKeys(p, {"name", "type", "default"}, item);
            if (graph_.FindParameter(param.name) >= 0) Fail(item, "named twice");
            const Json* type = Member(p, "type");
            // A missing or non-string type becomes an empty string, which matches no kind and ends
            // in the failure below.
            std::string t = type && type->is_string() ? type->get<std::string>() : "";
            if (t == "bool")
                param.type = AnimParamType::Bool;
            else if (t == "int")
                param.type = AnimParamType::Int;
            else if (t == "float")
                param.type = AnimParamType::Float;
            else if (t == "trigger")
                param.type = AnimParamType::Trigger;
            else
                Fail(item, "\"type\" must be \"bool\", \"int\", \"float\" or \"trigger\"");
            // ReadValue writes only the default that fits the type; the other one stays 0. A
            // trigger fails here whatever its default is.
            if (const Json* def = Member(p, "default")) {
                ReadValue(*def, param.type, param.intDefault, param.floatDefault,
                          item + ": \"default\"");
            }
            graph_.parameters.push_back(std::move(param));
        }
    }

    // Shared by parameter defaults and condition operands, so both follow the same type rules.
    // Bools go into intValue as 0 or 1.
    void ReadValue(const Json& v, AnimParamType type, int& intValue, float& floatValue,
                   const std::string& item) const {
        switch (type) {
            case AnimParamType::Bool:
                if (!v.is_boolean()) Fail(item, "expected true or false");
                intValue = v.get<bool>() ? 1 : 0;
                break;
            case AnimParamType::Int:
                if (!IsWholeInt(v)) Fail(item, "expected a whole number");
                intValue = v.get<int>();
                break;
            case AnimParamType::Float:
                if (!v.is_number()) Fail(item, "expected a number");
                floatValue = v.get<float>();
                break;
            // Reached only from a parameter's "default", because ReadCondition returns for
            // triggers before it reads an operand.
            case AnimParamType::Trigger:
                Fail(item, "a trigger has no value");
        }
    }

    // Only for messages. It runs before "from" and "to" are checked, so a missing or non-string
    // one shows as "?".
    std::string StateLabel(const Json& t, const char* key) const {
        const Json* v = Member(t, key);
        return v && v->is_string() ? v->get<std::string>() : "?";
    }

    void ReadTransitions(const Json& transitions) {
        if (!transitions.is_array()) Fail("", "\"transitions\" must be a list");
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const Json& t = transitions[i];
            std::string item = "transition " + std::to_string(i);
            if (!t.is_object()) Fail(item, "expected {\"from\": state, \"to\": state, ...}");
            item += " (" + StateLabel(t, "from") + " -> " + StateLabel(t, "to") + ")";
            CheckKeys(t, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"}, item);
            AnimTransition transition;
            const Json* from = Member(t, "from");
            if (!from || !from->is_string()) Fail(item, "\"from\" must be a state name or \"any\"");
            // "any" needs no branch of its own: a new transition already starts with kAnyState as
            // its source.
            if (from->get<std::string>() != "any") {
                transition.from = graph_.FindState(from->get<std::string>());
                if (transition.from < 0) {
                    Fail(item, "no state " + Quoted(from->get<std::string>()));
                }
            }
            const Json* to = Member(t, "to");
            if (!to || !to->is_string()) Fail(item, "\"to\" must be a state name");
            transition.to = graph_.FindState(to->get<std::string>());
            if (transition.to < 0) Fail(item, "no state " + Quoted(to->get<std::string>()));
            // Null means the same as leaving the key out. Values above 1 are allowed, as
            // normalised time counts on past the first pass: 2.5 waits for two and a half passes.
            if (const Json* exit = Member(t, "exitTime"); exit && !exit->is_null()) {
                if (!exit->is_number() || exit->get<double>() < 0) {
                    Fail(item, "\"exitTime\" must be null or a normalised time of 0 or more");
                }
                transition.exitTime = exit->get<float>();
            }
            if (const Json* self = Member(t, "canTransitionToSelf")) {
                if (!self->is_boolean())
                    Fail(item, "\"canTransitionToSelf\" must be true or false");
                // Needs "from" resolved first. For a named source the key is refused even if its
                // value is false.
                if (transition.from != AnimTransition::kAnyState) {
                    Fail(item, "\"canTransitionToSelf\" applies to \"any\" transitions only");
                }
                transition.canTransitionToSelf = self->get<bool>();
            }
            if (const Json* conditions = Member(t, "conditions")) {
                if (!conditions->is_array()) Fail(item, "\"conditions\" must be a list");
                for (std::size_t c = 0; c < conditions->size(); ++c) {
                    transition.conditions.push_back(
                        ReadCondition((*conditions)[c], item + ": condition " + std::to_string(c)));
                }
            }
            // An empty condition list counts as all holding, so without an exit time such a
            // transition could fire on the first tick in its source state.
            if (transition.conditions.empty() && !transition.exitTime) {
                Fail(item, "a transition needs conditions or an exit time");
            }
            // Appending keeps file order within each list, and that order decides which transition
            // wins. The order between an "any" transition and a state's own one is lost, as the
            // any-state list is tried first.
            if (transition.from == AnimTransition::kAnyState) {
                graph_.anyTransitions.push_back(std::move(transition));
            } else {
                auto from = static_cast<std::size_t>(transition.from);
                graph_.transitionsFrom[from].push_back(std::move(transition));
            }
        }
    }

    // Resolves the parameter before op and value, because its type decides which ops are allowed
    // and how the value is read.
    AnimCondition ReadCondition(const Json& c, const std::string& item) const {
        if (!c.is_object()) Fail(item, "expected {\"param\": name, \"op\": op, \"value\": v}");
        CheckKeys(c, {"param", "op", "value"}, item);
        const Json* param = Member(c, "param");
        if (!param || !param->is_string()) Fail(item, "\"param\" must name a parameter");
        AnimCondition condition;
        condition.parameter = graph_.FindParameter(param->get<std::string>());
        if (condition.parameter < 0) {
            Fail(item, "no parameter " + Quoted(param->get<std::string>()));
        }
        const AnimParameter& p = graph_.parameters[static_cast<std::size_t>(condition.parameter)];
        const Json* op = Member(c, "op");
        if (op && !op->is_string()) Fail(item, "\"op\" must be a string");
        std::string o = op ? op->get<std::string>() : "";
        const Json* value = Member(c, "value");
        const std::string kind = Quoted(p.name);
        // Leaving "op" out and writing "set" mean the same for a trigger. The early return skips
        // the operand, which a trigger does not have.
        if (p.type == AnimParamType::Trigger) {
            if (!o.empty() && o != "set")
                Fail(item, "trigger " + kind + " takes no op but \"set\"");
            if (value) Fail(item, "trigger " + kind + " takes no value");
            condition.op = AnimConditionOp::TriggerSet;
            return condition;
        }
        // A missing op means equals. That suits bools and ints, but a float condition has to name
        // its op, since the check below refuses equality for floats.
        if (o.empty() || o == "equals")
            condition.op = AnimConditionOp::Equals;
        else if (o == "notEquals")
            condition.op = AnimConditionOp::NotEquals;
        else if (o == "greater")
            condition.op = AnimConditionOp::Greater;
        else if (o == "less")
            condition.op = AnimConditionOp::Less;
        else
            Fail(item, "unknown op " + Quoted(o));
        // Ints keep all four comparisons; bools and floats are narrowed here.
        bool allowed = true;
        if (p.type == AnimParamType::Bool) allowed = condition.op == AnimConditionOp::Equals;
        if (p.type == AnimParamType::Float) {
            allowed =
                condition.op == AnimConditionOp::Greater || condition.op == AnimConditionOp::Less;
        }
        if (!allowed) {
            const char* rule = p.type == AnimParamType::Bool ? "bool " : "float ";
            const char* ops =
                p.type == AnimParamType::Bool ? "\"equals\"" : "\"greater\" or \"less\"";
            Fail(item, std::string(rule) + kind + " takes " + ops);
        }
        if (!value) Fail(item, "\"value\" is missing");
        // The operand lands in intValue for bools and ints and in floatValue for floats; the other
        // field stays 0.
        ReadValue(*value, p.type, condition.intValue, condition.floatValue, item + ": \"value\"");
        return condition;
    }

    std::string file_;
    NoScope noScope_;
    // Not owned and never null: either the caller's scope or noScope_.
    CompileScope* scope_;
    const StateHookRegistry& hooks_;
    // Filled step by step; FindState and FindParameter are also called on it while it is
    // incomplete.
    AnimGraph graph_;
};

}  // namespace

// Returns a complete graph or throws, never a partial one. The reader, with its fallback scope,
// ends with this call while the graph lives on, so a compiled hook field must not keep a pointer
// to the scope.
AnimGraph ReadAnimGraph(const Json& document, const std::string& file, CompileScope* scope,
                        const StateHookRegistry& hooks) {
    GraphReader reader(file, scope, hooks);
    return reader.Read(document);
}

}  // namespace engine

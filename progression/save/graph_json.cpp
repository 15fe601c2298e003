/*
 * Turns an object graph, which may hold shared objects, cycles and long chains, into readable
 * JSON. A first pass counts references and gives out labels; a second nests objects inside one
 * another and writes a "$ref" with the label where an object already has its place. Objects nested
 * too deep wait in a queue and follow under "more". Both passes share tables keyed by object
 * address, so the graph must stay alive and unchanged while it is written.
 */
#include "progression/save/graph_json.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace progression::save {
namespace {

using Json = nlohmann::ordered_json;

// Limits the recursion between ValueJson and ObjectJson. In a chain of 40 objects the root has
// depth 0, the first 32 nest under "root", and the 33rd, at depth 32, starts an entry in "more"
// that holds the last 8.
constexpr int kMaxJsonDepth = 32;

// A float as the shortest decimal that reads back as the same float, so 0.1f shows as 0.1.
Json FloatNumber(double value, bool single) {
    // JSON has no literal for NaN or the infinities, so these become strings.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[64];
    auto end = single ? std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr
                      : std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    // Parsing the short text as a double is what keeps it short: widening 0.1f directly would
    // print as 0.10000000149011612.
    return std::strtod(text, nullptr);
}

// Encodes one UTF-16 unit by itself: 0x10D0 gives the bytes E1 83 90. Half of a surrogate pair
// gives three bytes that are not valid UTF-8, which WriteGraphJson replaces on output.
std::string Utf8(char16_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

Json PrimitiveJson(const Value& v) {
    std::uint64_t bits = v.RawBits();
    switch (v.Primitive()) {
        case PrimitiveType::Boolean:
            return v.AsBoolean();
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            return bits;
        case PrimitiveType::SByte:
            // The narrowing cast brings back the sign: raw bits 0xFF become -1, not 255.
            return static_cast<std::int8_t>(bits);
        case PrimitiveType::Int16:
            return static_cast<std::int16_t>(bits);
        case PrimitiveType::Int32:
            return v.AsInt32();
        case PrimitiveType::Int64:
            return v.AsInt64();
        case PrimitiveType::Single:
            return FloatNumber(v.AsSingle(), true);
        case PrimitiveType::Double:
            return FloatNumber(v.AsDouble(), false);
        case PrimitiveType::Char:
            return Utf8(static_cast<char16_t>(bits));
        case PrimitiveType::Decimal:
            // A decimal stays text, so no digits are lost to a double; the "$" key tells it apart
            // from a plain string.
            return Json{{"$Decimal", v.Target() ? v.Target()->text : std::string("0")}};
        case PrimitiveType::TimeSpan:
            return Json{{"$TimeSpan", v.AsInt64()}};
        case PrimitiveType::DateTime:
            return Json{{"$DateTime", bits}};
        default:
            return nullptr;
    }
}

std::string TypeName(const MemberType& t) {
    switch (t.binaryType) {
        case BinaryType::Primitive:
            return PrimitiveTypeName(t.primitive);
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return t.className;
        case BinaryType::ObjectArray:
            return "Object[]";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return std::string(PrimitiveTypeName(t.primitive)) + "[]";
    }
    return "?";
}

class JsonWriter {
  public:
    explicit JsonWriter(const Graph& graph) : graph_(graph) {}

    // Good for one call per writer, because the tables keep their contents: a second call would
    // find the root already written and return only a "$ref".
    Json Write() {
        Json out = Json::object();
        if (graph_.Root() == nullptr) return out;
        CountReferences();
        out["root"] = ValueJson(Value::Ref(*graph_.Root()), 0);
        Json more = Json::array();
        // Writing a deferred object may defer others, so this runs until the queue is empty; each
        // one starts again at depth 0.
        while (!deferred_.empty()) {
            const Object* next = deferred_.front();
            deferred_.pop_front();
            more.push_back(ObjectJson(*next, 0));
        }
        if (!more.empty()) out["more"] = std::move(more);
        return out;
    }

  private:
    // Without recursion: graphs from files may be chains of any length.
    void CountReferences() {
        std::vector<const Object*> stack{graph_.Root()};
        // The root counts as referenced once from outside, so a single link back to it makes 2 and
        // earns it an "$id".
        references_[graph_.Root()] = 1;
        while (!stack.empty()) {
            const Object* o = stack.back();
            stack.pop_back();
            labels_.emplace(o, o->id != 0 ? o->id : static_cast<std::int64_t>(labels_.size() + 1));
            for (const Value& v : o->values) {
                if (v.Kind() != ValueKind::Object) continue;
                // Only the first reference pushes the target; later ones just add to the count,
                // which also ends the walk on cycles.
                if (references_[v.Target()]++ == 0) stack.push_back(v.Target());
            }
        }
    }

    Json ValueJson(const Value& v, int depth) {
        switch (v.Kind()) {
            case ValueKind::Null:
                return nullptr;
            case ValueKind::Primitive:
                return PrimitiveJson(v);
            case ValueKind::Object:
                break;
        }
        const Object& o = *v.Target();
        // Strings are written out in full at each use and never become a "$ref", even when shared.
        if (o.kind == ObjectKind::String) return o.text;
        std::int64_t label = labels_.at(&o);
        if (written_.count(&o) != 0) return Json{{"$ref", label}};
        // Marked as written while still waiting, so later references give a "$ref" instead of
        // queueing it twice; `shown_` makes it carry an "$id" even if referenced only once.
        if (depth >= kMaxJsonDepth) {
            written_.insert(&o);
            deferred_.push_back(&o);
            shown_.insert(&o);
            return Json{{"$ref", label}};
        }
        return ObjectJson(o, depth);
    }

    Json ObjectJson(const Object& o, int depth) {
        // Must come before the members are visited: an object that contains itself then meets a
        // "$ref" instead of endless recursion.
        written_.insert(&o);
        Json j = Json::object();
        if (references_[&o] > 1 || shown_.count(&o) != 0) j["$id"] = labels_.at(&o);
        if (o.kind == ObjectKind::String) {
            j["string"] = o.text;
            return j;
        }
        if (o.kind == ObjectKind::Array) {
            const ArrayInfo& info = *o.arrayInfo;
            j["array"] = TypeName(info.elementType);
            j["lengths"] = info.lengths;
            if (!info.lowerBounds.empty()) j["lowerBounds"] = info.lowerBounds;
            Json elements = Json::array();
            // Reserved: growing by doubling would briefly hold three times the elements.
            elements.get_ref<Json::array_t&>().reserve(o.values.size());
            for (const Value& v : o.values) elements.push_back(ValueJson(v, depth + 1));
            j["elements"] = std::move(elements);
            return j;
        }
        const ClassInfo& info = *o.classInfo;
        j["class"] = info.name;
        if (!info.library.empty()) j["library"] = info.library;
        Json members = Json::object();
        for (std::size_t i = 0; i < o.values.size(); ++i) {
            std::string name = info.memberNames[i];
            // Repeated member names would overwrite each other in a JSON object, so a second "x"
            // becomes "x#2" and a third "x#3".
            for (int n = 2; members.contains(name); ++n)
                name = info.memberNames[i] + "#" + std::to_string(n);
            members[name] = ValueJson(o.values[i], depth + 1);
        }
        j["members"] = std::move(members);
        return j;
    }

    const Graph& graph_;
    std::unordered_map<const Object*, std::size_t> references_;
    std::unordered_map<const Object*, std::int64_t> labels_;
    std::unordered_set<const Object*> written_;
    std::unordered_set<const Object*> shown_;
    std::deque<const Object*> deferred_;
};

}  // namespace

nlohmann::ordered_json GraphToJson(const Graph& graph) {
    return JsonWriter(graph).Write();
}

void WriteGraphJson(const Graph& graph, std::ostream& out) {
    // Streamed, not dumped into one string first: the text of a large graph is many times
    // its size in the file.
    const Json json = GraphToJson(graph);
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
    // throw partway through the output.
    nlohmann::detail::serializer<Json> writer(
        std::make_shared<nlohmann::detail::output_stream_adapter<char>>(out), ' ',
        Json::error_handler_t::replace);
    writer.dump(json, true, false, 2);
    out << "\n";
}

}  // namespace progression::save

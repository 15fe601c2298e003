/*
 * Turns a call described in data into one that can be run later, in two stages. Compile checks the
 * data once, finding the target, its operation and the argument, and throws FieldError when
 * something does not fit. The setter it returns then fills the field of a built instance,
 * exchanging node numbers for that instance's own objects. To skips both stages and wires a live
 * component directly; Invoke runs a call made either way.
 */
#include "engine/data/operation_call.hpp"

#include <limits>
#include <optional>

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/json_numbers.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/data/load_error.hpp"

namespace engine {

bool OperationCall::Invoke() const {
    Component* target = target_.Get();
    if (!op_ || !target) return false;
    op_->call(*target, arg_);
    return true;
}

OperationCall OperationCall::To(Component& target, const std::string& operation, OperationArg arg) {
    OperationCall call;
    const ComponentType* type = target.GetRuntime().Registry().TypeOf(target);
    auto op = type ? type->findOperation(operation) : std::nullopt;
    // An unregistered component type and an unknown operation both end here with an unset call,
    // not an exception, so callers can test IsSet.
    if (!op) return call;
    call.target_ = &target;
    call.op_ = std::make_shared<BoundOperation>(std::move(*op));
    // Stored as given: unlike Compile, this does not compare the argument with the kind the
    // operation takes.
    call.arg_ = std::move(arg);
    call.name_ = operation;
    return call;
}

FieldSetter<OperationCall> FieldCodec<OperationCall>::Compile(const Json& j, CompileScope& scope) {
    if (j.is_null()) return [](OperationCall& field, const InstanceLinks&) { field = {}; };
    if (!j.is_object() || !j.contains("target") || !j.contains("operation") ||
        !j["target"].is_string() || !j["operation"].is_string()) {
        throw FieldError(R"(expected {"target": path, "operation": name, "arg": value})");
    }
    // A misspelt key such as "args" is refused here; otherwise the call would load with its
    // argument silently missing.
    for (const auto& [key, value] : j.items()) {
        if (key != "target" && key != "operation" && key != "arg") {
            throw FieldError("unknown key '" + key + "' in a call");
        }
    }
    std::string path = j["target"].get<std::string>();
    std::string name = j["operation"].get<std::string>();
    int node = scope.FindNode(path);
    if (node < 0) throw FieldError("no object at path '" + path + "'");

    auto types = scope.NodeComponents(node);
    std::size_t componentIndex = 0;
    std::optional<BoundOperation> op;
    // The first component that has the operation wins. The index still advances after a match:
    // found at 1, the loop ends with 2, and the decrement below restores 1. With no match the
    // throw comes before that decrement, so 0 never wraps.
    for (; componentIndex < types.size() && !op; ++componentIndex) {
        op = types[componentIndex]->findOperation(name);
    }
    if (!op) throw FieldError("object '" + path + "' has no operation '" + name + "'");
    --componentIndex;

    // A missing "arg" and an explicit null are treated alike.
    const Json arg = j.value("arg", Json());
    OperationArg constant;
    int argNode = -1;
    switch (op->arg) {
        case ArgKind::None:
            if (!arg.is_null()) throw FieldError("operation '" + name + "' takes no argument");
            break;
        // Numbers are read only when they fit, as fields are: 4294967298 would wrap to 2.
        case ArgKind::Int: {
            // The JSON type decides, not the value: 2 passes, while 2.0 is a floating-point number
            // and is refused.
            if (!arg.is_number_integer())
                throw FieldError("operation '" + name + "' takes a whole number");
            const std::optional<int> whole = JsonInt(arg);
            if (!whole) {
                throw FieldError("operation '" + name + "' takes a whole number from " +
                                 std::to_string(std::numeric_limits<int>::min()) + " to " +
                                 std::to_string(std::numeric_limits<int>::max()) + ", found " +
                                 QuoteJson(arg));
            }
            constant = *whole;
            break;
        }
        case ArgKind::Float: {
            if (!arg.is_number()) throw FieldError("operation '" + name + "' takes a number");
            const std::optional<float> number = JsonFloat(arg);
            if (!number) {
                throw FieldError("operation '" + name +
                                 "' takes a number within float range, found " + QuoteJson(arg));
            }
            constant = *number;
            break;
        }
        case ArgKind::String:
            if (!arg.is_string()) throw FieldError("operation '" + name + "' takes a string");
            constant = arg.get<std::string>();
            break;
        case ArgKind::Object:
            if (!arg.is_string()) throw FieldError("operation '" + name + "' takes an object path");
            // Only the node number can be kept, since the instance's objects are supplied later
            // through the links. A negative argNode means that the constant is used.
            argNode = scope.FindNode(arg.get<std::string>());
            if (argNode < 0) throw FieldError("no object at path '" + arg.get<std::string>() + "'");
            break;
        case ArgKind::Template:
            if (!arg.is_string())
                throw FieldError("operation '" + name + "' takes a template name");
            try {
                constant = scope.FindTemplate(arg.get<std::string>());
            } catch (const LoadError& e) {
                throw FieldError(e.what());
            }
            break;
    }
    // One operation is shared by the fields this setter fills. It is moved out of op, so op must
    // not be read below.
    auto shared = std::make_shared<const BoundOperation>(std::move(*op));
    // Captures by value, because the setter runs after Compile's locals are gone.
    return [=](OperationCall& field, const InstanceLinks& links) {
        SceneObject* target = links.nodes[static_cast<std::size_t>(node)];
        // Relies on the instance holding its components in the order NodeComponents listed them,
        // as the index was found there.
        field.target_ = target->Components()[componentIndex].get();
        field.op_ = shared;
        field.name_ = name;
        field.arg_ =
            argNode >= 0
                ? OperationArg(Ref<SceneObject>(links.nodes[static_cast<std::size_t>(argNode)]))
                : constant;
    };
}

}  // namespace engine

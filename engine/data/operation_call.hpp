#pragma once

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/data/component_registry.hpp"
#include "engine/data/field_codecs.hpp"

namespace engine {

/// A call wired in data to an operation of a component in the same file, with its argument:
///
///     "onClick": {"target": "Canvas/Buttons", "operation": "SelectLevel", "arg": 2}
///
/// The operation is looked up on the target's components in order when the file is loaded;
/// an object argument is a path, like any reference.
class OperationCall {
  public:
    bool IsSet() const { return op_ != nullptr; }
    /// Runs the call; false when it is not set or its target has been destroyed.
    bool Invoke() const;
    const std::string& OperationName() const { return name_; }
    /// The target component (null when unset or destroyed).
    Component* Target() const { return target_.Get(); }

    /// Wires a call in code (tests, widgets made at run time), looking the operation up in the
    /// registry of the runtime that runs `target`.
    static OperationCall To(Component& target, const std::string& operation, OperationArg arg = {});

  private:
    friend struct FieldCodec<OperationCall>;
    Ref<Component> target_;
    std::shared_ptr<const BoundOperation> op_;
    OperationArg arg_;
    std::string name_;
};

template <>
struct FieldCodec<OperationCall> {
    static FieldSetter<OperationCall> Compile(const Json& j, CompileScope& scope);
};

}  // namespace engine

#pragma once

// Font faces and text alignments as data files write them: "font": "georgian",
// "alignment": "left". Any component with a FontFace or TextAlign field reads them this way.

#include "engine/data/describe.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

/// "english" or "georgian" (also capitalised).
template <>
struct FieldCodec<FontFace> {
    static FieldSetter<FontFace> Compile(const Json& j, CompileScope& scope);
};

/// "left", "center" or "right" (also capitalised).
template <>
struct FieldCodec<TextAlign> {
    static FieldSetter<TextAlign> Compile(const Json& j, CompileScope& scope);
};

}  // namespace engine

/*
 * Turns font face and alignment names from JSON into setters for fixed values, through one shared
 * lookup over a name table. A wrong name fails while the data is compiled, not when the setter
 * runs.
 */
#include "engine/ui/font_codecs.hpp"

namespace engine {
namespace {

template <class E>
FieldSetter<E> CompileName(const Json& j, std::initializer_list<std::pair<const char*, E>> names,
                           const char* expected) {
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        for (const auto& [name, value] : names) {
            std::string capitalised = name;
            // Works for names that start with a lower-case ASCII letter: 'g' - 'a' + 'A' is 'G'.
            // "Georgian" matches, "GEORGIAN" does not.
            capitalised[0] = static_cast<char>(capitalised[0] - 'a' + 'A');
            if (text == name || text == capitalised) return ConstantSetter(value);
        }
    }
    throw FieldError(std::string("expected ") + expected + ", found " +
                     (j.is_string() ? "'" + j.get<std::string>() + "'" : JsonTypeName(j)));
}

}  // namespace

FieldSetter<FontFace> FieldCodec<FontFace>::Compile(const Json& j, CompileScope&) {
    return CompileName<FontFace>(j,
                                 {{"english", FontFace::English}, {"georgian", FontFace::Georgian}},
                                 "\"english\" or \"georgian\"");
}

FieldSetter<TextAlign> FieldCodec<TextAlign>::Compile(const Json& j, CompileScope&) {
    return CompileName<TextAlign>(
        j, {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}},
        "\"left\", \"center\" or \"right\"");
}

}  // namespace engine

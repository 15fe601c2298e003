#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Turns text typed in the Latin form of Georgian into Georgian letters (UTF-8), by the
/// standard Georgian keyboard layout: "gamarjoba" -> "გამარჯობა", "Seni" -> "შენი".
///
/// The seven capitals that carry their own letter map to it: T თ, J ჟ, R ღ, S შ, C ჩ, Z ძ,
/// W ჭ. Every other capital falls back to its lower-case letter (A as a, ...), as Shift does
/// on that layout for keys with a single letter. Everything else - digits, punctuation,
/// spaces, control characters and any byte of already non-ASCII UTF-8 - passes through as is.
std::string TransliterateGeorgian(std::string_view latin);

}  // namespace engine

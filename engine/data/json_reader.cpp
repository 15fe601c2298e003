#include "engine/data/json_reader.hpp"

#include "engine/data/load_error.hpp"
#include "engine/storage/atomic_file.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// Thrown from inside the parser, which stops there: the tree built so far is let go, and no
// deeper one is ever made.
struct TooDeep {};

// The library's own tree builder (what Json::parse uses) with a count of the arrays and objects
// open. Its parser callback would do the same, but the callback's builder looks through the
// whole enclosing list at the end of every object: a record of 400,000 events took 20 s.
class DepthBoundedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Builder = nlohmann::detail::json_sax_dom_parser<Json>;

  public:
    explicit DepthBoundedBuilder(Json& root) : Builder(root, /*allow_exceptions=*/true) {}

    bool start_object(std::size_t size) {
        Open();
        return Builder::start_object(size);
    }
    bool end_object() {
        --depth_;
        return Builder::end_object();
    }
    bool start_array(std::size_t size) {
        Open();
        return Builder::start_array(size);
    }
    bool end_array() {
        --depth_;
        return Builder::end_array();
    }

  private:
    void Open() {
        if (++depth_ > kMaxJsonDepth) throw TooDeep{};
    }
    int depth_ = 0;
};

// The parser's message quotes what it read last ("last read: '...'") or the number it could
// not hold, which may be the rest of a huge file: everything after the first quote is cut
// short.
std::string ShortParserMessage(std::string_view what) {
    const std::size_t quote = what.find('\'');
    if (quote == std::string_view::npos) return std::string(what);
    return std::string(what.substr(0, quote + 1)) + ShortQuote(what.substr(quote + 1));
}

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = 1u << 20;
    if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

Json ParseJson(std::string_view text, const std::string& source) {
    try {
        Json root;
        DepthBoundedBuilder builder(root);
        Json::sax_parse(text, &builder);
        return root;
    } catch (const TooDeep&) {
        throw LoadError(source + ": not valid JSON (nested more than " +
                        std::to_string(kMaxJsonDepth) + " deep)");
    } catch (const Json::exception& e) {
        // Also numbers too large for JSON (1e999), which the parser reports as out of range.
        throw LoadError(source + ": not valid JSON (" + ShortParserMessage(e.what()) + ")");
    }
}

Json ReadJsonFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes) {
        throw LoadError(path.string() + ": larger than " + SizeText(maxBytes) + "; not read");
    }
    // Only a regular file (or a link to one) is read: a FIFO or a device could block or never
    // end.
    const auto bytes = ReadWholeFile(path, maxBytes);
    if (!bytes) throw LoadError(path.string() + ": cannot be opened");
    return ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                     path.string());
}

std::string QuoteJson(const Json& value) {
    return ShortQuote(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string ShortQuote(std::string_view text) {
    if (text.size() <= kMaxQuotedChars) return std::string(text);
    std::size_t cut = kMaxQuotedChars;
    // Back to the start of a UTF-8 character (continuation bytes are 10xxxxxx).
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace engine

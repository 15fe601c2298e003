#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "progression/save/byte_sink.hpp"
#include "progression/save/nrbf_types.hpp"
#include "progression/save/saved_records.hpp"

namespace progression::save::testing {

using Bytes = std::vector<std::uint8_t>;

/// The bytes of a file in tests/progression/fixtures/.
Bytes Fixture(const std::string& name);

/// A fresh directory, removed with everything in it at the end of the scope.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

/// Runs a shell command; its exit status and what it printed on stdout (and stderr when
/// `withStderr`).
struct CommandResult {
    int status = -1;
    std::string output;
};
CommandResult Run(const std::string& command, bool withStderr = false);

/// Crafts streams byte by byte for the malformed-input tests.
class StreamBuilder {
  public:
    StreamBuilder& U8(std::uint8_t v) {
        ByteSink(bytes_).U8(v);
        return *this;
    }
    StreamBuilder& I32(std::int32_t v) {
        ByteSink(bytes_).I32(v);
        return *this;
    }
    StreamBuilder& Str(std::string_view s) {
        ByteSink(bytes_).LengthPrefixedString(s);
        return *this;
    }
    StreamBuilder& Record(RecordType t) { return U8(static_cast<std::uint8_t>(t)); }
    StreamBuilder& Header(std::int32_t rootId = 1) {
        return Record(RecordType::SerializedStreamHeader).I32(rootId).I32(-1).I32(1).I32(0);
    }
    StreamBuilder& Library(std::int32_t id, std::string_view name) {
        return Record(RecordType::BinaryLibrary).I32(id).Str(name);
    }
    /// A ClassWithMembersAndTypes head whose members are all Int32.
    StreamBuilder& IntClass(std::int32_t id, std::string_view name,
                            const std::vector<std::string>& members, std::int32_t library) {
        Record(RecordType::ClassWithMembersAndTypes).I32(id).Str(name);
        I32(static_cast<std::int32_t>(members.size()));
        for (const auto& m : members) Str(m);
        for (std::size_t i = 0; i < members.size(); ++i) U8(0);
        for (std::size_t i = 0; i < members.size(); ++i) U8(8);
        return I32(library);
    }
    StreamBuilder& End() { return Record(RecordType::MessageEnd); }
    Bytes Take() { return std::move(bytes_); }

  private:
    Bytes bytes_;
};

/// A menu record with the given numbers of light and heavy rows; rows 0 and 1 (when there
/// are two) share a holder and a name.
progression::DataToSaveMenu SampleMenu(std::size_t light, std::size_t heavy);

/// The values of two records, one fact a line, floats as bit patterns and shared holders and
/// equal names as labels in order of appearance: the form the C# peer prints.
std::string Describe(const progression::DataToSaveMenu& menu,
                     const progression::DataToSaveGameplay& gameplay);

/// Counts the bytes requested from operator new while `f` runs.
template <class F>
std::size_t BytesAllocatedDuring(F&& f);

namespace detail {
void StartCountingAllocations();
std::size_t StopCountingAllocations();
}  // namespace detail

template <class F>
std::size_t BytesAllocatedDuring(F&& f) {
    detail::StartCountingAllocations();
    f();
    return detail::StopCountingAllocations();
}

}  // namespace progression::save::testing

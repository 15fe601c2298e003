/*
 * Packs the files of one save into a single block with a checksum, and unpacks it again. PutEntry
 * and TakeEntry mirror each other byte for byte, and both directions walk the entries in the same
 * order, so a change on one side must be made on the other. Decoding returns files only once the
 * magic, hash and lengths have passed and the body is used up exactly.
 */
#include "progression/save/save_journal.hpp"

#include <algorithm>

namespace progression::save {
namespace {

constexpr char kMagic[] = "TWSAVEJ1";
// Leaves out the terminating zero: the array has 9 bytes, the magic 8.
constexpr std::size_t kMagicBytes = sizeof(kMagic) - 1;
constexpr std::size_t kHashBytes = 8;

std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

void PutEntry(Bytes& out, const std::optional<Bytes>& entry) {
    // An absent file takes one byte, a present but empty one five (1, 0, 0, 0, 0), so the two stay
    // distinct.
    out.push_back(entry ? 1 : 0);
    if (!entry) return;
    const auto size = static_cast<std::uint32_t>(entry->size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    out.insert(out.end(), entry->begin(), entry->end());
}

// Reads one entry at `at` of `body`; false when the body ends or holds no entry there.
bool TakeEntry(std::span<const std::uint8_t> body, std::size_t& at, std::optional<Bytes>& entry) {
    if (at >= body.size()) return false;
    const std::uint8_t present = body[at++];
    if (present > 1) return false;
    if (!present) return true;
    if (body.size() - at < 4) return false;
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i) size |= std::uint32_t(body[at + i]) << (8 * i);
    at += 4;
    // The size is compared with the bytes left; at never passes body.size(), so the subtraction
    // cannot wrap.
    if (size > kMaxSaveFileBytes || body.size() - at < size) return false;
    entry = Bytes(body.begin() + static_cast<std::ptrdiff_t>(at),
                  body.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
    return true;
}

}  // namespace

Bytes EncodeJournal(const JournalFiles& files) {
    Bytes out(kMagic, kMagic + kMagicBytes);
    for (const auto* entry :
         {&files.menuBackup, &files.gameplayBackup, &files.menu, &files.gameplay}) {
        PutEntry(out, *entry);
    }
    const std::uint64_t hash = Fnv1a(out);
    for (std::size_t i = 0; i < kHashBytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(hash >> (8 * i)));
    }
    return out;
}

std::optional<JournalFiles> DecodeJournal(std::span<const std::uint8_t> bytes) {
    // Short input has to stop here, or the subtraction that finds the body could wrap.
    if (bytes.size() < kMagicBytes + kHashBytes ||
        !std::equal(kMagic, kMagic + kMagicBytes, bytes.begin())) {
        return std::nullopt;
    }
    const auto body = bytes.first(bytes.size() - kHashBytes);
    std::uint64_t stored = 0;
    for (std::size_t i = 0; i < kHashBytes; ++i) {
        stored |= std::uint64_t(bytes[body.size() + i]) << (8 * i);
    }
    if (Fnv1a(body) != stored) return std::nullopt;
    JournalFiles files;
    std::size_t at = kMagicBytes;
    for (auto* entry : {&files.menuBackup, &files.gameplayBackup, &files.menu, &files.gameplay}) {
        if (!TakeEntry(body, at, *entry)) return std::nullopt;
    }
    // Bytes left over after the last entry are refused even when the hash matches.
    if (at != body.size()) return std::nullopt;
    return files;
}

}  // namespace progression::save

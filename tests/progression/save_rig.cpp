/*
 * Prepares inputs for the save tests, turns their results into comparable text, and replaces the
 * global operator new and delete of the program it is linked into. The allocating operators all go
 * through one function, which adds up the requested bytes while a process-wide flag is set. A
 * measurement resets the total and raises the flag, runs the measured code, then lowers the flag
 * and reads the total. Requests from other threads in that time are counted too, so nothing else
 * should be allocating then, and measurements cannot be nested.
 */
#include "save_rig.hpp"

#include <sys/wait.h>

#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <new>
#include <stdexcept>

namespace progression::save::testing {

Bytes Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(TW_FIXTURES_DIR) / "fixtures" / name, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + name);
    // Stream buffer iterators hand over each byte as it is. Formatted extraction would skip bytes
    // that look like white space.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

TempDir::TempDir() {
    // mkdtemp overwrites the X characters in place, so it needs a writable string, and the path
    // can be taken only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-save-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program. A failed removal is ignored.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

CommandResult Run(const std::string& command, bool withStderr) {
    CommandResult result;
    // The redirection is added to the end of the text, so in a list of commands it covers only the
    // last one.
    std::string full = command + (withStderr ? " 2>&1" : "");
    FILE* pipe = ::popen(full.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    int status = ::pclose(pipe);
    // A normal end gives the exit status; an end by signal gives 128 plus its number, as shells
    // do, so SIGKILL (9) becomes 137. If the pipe could not be opened, the status stays -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

progression::DataToSaveMenu SampleMenu(std::size_t light, std::size_t heavy) {
    progression::DataToSaveMenu menu;
    const char* names[] = {"AK-47", "M16A4", "Shotgun", "Pistol"};
    auto shared = std::make_shared<progression::WeaponUpgradeHolder>();
    shared->level = 3;
    for (std::size_t i = 0; i < light; ++i) {
        progression::ShopGunsData row;
        if (i < 2) {
            row.weaponUpgradeHolder = shared;
            row.name = "AK-47";
        } else {
            // From row 2 on, each row keeps its own holder and the number in its name makes the
            // name unique. Row 7 gets level 7 % 5 = 2 and the name "Pistol #7".
            row.weaponUpgradeHolder->level = static_cast<std::int32_t>(i % 5);
            row.name = std::string(names[i % 4]) + " #" + std::to_string(i);
        }
        row.price = 100.5f * static_cast<float>(i);
        row.isUnlocked = i % 2 == 0;
        row.upgradePrice = 300.0f + 300.0f * static_cast<float>(i);
        menu.shopGunsData.push_back(row);
    }
    for (std::size_t i = 0; i < heavy; ++i) {
        progression::HeavyShopGunsData row;
        row.HeavyweaponUpgradeHolder->level = static_cast<std::int32_t>(i % 5);
        // Heavy names repeat from row 2 on while the holders stay separate, so equal names do not
        // imply a shared holder here.
        row.name = i % 2 == 0 ? "RPG" : "M32";
        row.price = 5000.0f + static_cast<float>(i);
        row.isUnlocked = i % 3 == 0;
        menu.heavyShopGunsData.push_back(row);
    }
    menu.scoreMenuData = {7.0f, 0.1f};
    return menu;
}

namespace {

// The bit pattern shows differences that rounded decimal text could hide: 1.0f gives 3f800000.
std::string Bits(float f) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", std::bit_cast<std::uint32_t>(f));
    return text;
}

std::string Flag(bool b) {
    return b ? "True" : "False";
}

// Numbers keys in the order they first appear, so that addresses, which change from run to run,
// give the same text. Three rows with holders a, a, b print H1, H1, H2.
template <class Key>
class Labels {
  public:
    explicit Labels(char prefix) : prefix_(prefix) {}
    std::string Of(const Key& key) {
        // emplace leaves a known key and its number alone. The size is read before the insertion,
        // so the first key gets 1.
        auto it = seen_.emplace(key, seen_.size() + 1).first;
        return prefix_ + std::to_string(it->second);
    }

  private:
    char prefix_;
    std::map<Key, std::size_t> seen_;
};

}  // namespace

std::string Describe(const progression::DataToSaveMenu& m,
                     const progression::DataToSaveGameplay& g) {
    // Light and heavy holders are numbered apart, but names share one set: a heavy row named like
    // a light one gets the same S label.
    Labels<const void*> holders('H');
    Labels<const void*> heavyHolders('K');
    Labels<std::string> names('S');
    std::string s = "menu light=" + std::to_string(m.shopGunsData.size()) +
                    " heavy=" + std::to_string(m.heavyShopGunsData.size()) + "\n";
    // Every row must have a holder, because its level is read through the pointer without a check.
    for (std::size_t i = 0; i < m.shopGunsData.size(); ++i) {
        const auto& r = m.shopGunsData[i];
        s += "light " + std::to_string(i) + " holder=" + holders.Of(r.weaponUpgradeHolder.get()) +
             " level=" + std::to_string(r.weaponUpgradeHolder->level) +
             " name=" + names.Of(r.name) + ":" + r.name + " price=" + Bits(r.price) +
             " unlocked=" + Flag(r.isUnlocked) + " equipped=" + Flag(r.isEquipped) +
             " upgradePrice=" + Bits(r.upgradePrice) + "\n";
    }
    for (std::size_t i = 0; i < m.heavyShopGunsData.size(); ++i) {
        const auto& r = m.heavyShopGunsData[i];
        s += "heavy " + std::to_string(i) +
             " holder=" + heavyHolders.Of(r.HeavyweaponUpgradeHolder.get()) +
             " level=" + std::to_string(r.HeavyweaponUpgradeHolder->level) +
             " name=" + names.Of(r.name) + ":" + r.name + " price=" + Bits(r.price) +
             " unlocked=" + Flag(r.isUnlocked) + " equipped=" + Flag(r.isEquipped) + "\n";
    }
    s += "wallet khinkali=" + Bits(m.scoreMenuData.khinkali) +
         " coin=" + Bits(m.scoreMenuData.coin) + "\n";
    s += "gameplay khinkali=" + Bits(g.playerScoreData.khinkali) +
         " coin=" + Bits(g.playerScoreData.coin) + "\n";
    return s;
}

namespace detail {
namespace {
std::atomic<bool> counting{false};
std::atomic<std::size_t> counted{0};
}  // namespace

void StartCountingAllocations() {
    // The total is cleared before the flag goes up, so no counted request is wiped out by the
    // reset.
    counted = 0;
    counting = true;
}

// Freed blocks are not subtracted: the result is the sum of all requests, not the peak in use.
std::size_t StopCountingAllocations() {
    counting = false;
    return counted;
}

void* Allocate(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) counted.fetch_add(n, std::memory_order_relaxed);
    // malloc may return null for zero bytes, but operator new must not, so one byte is asked for.
    // The count still adds 0.
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
}  // namespace detail

}  // namespace progression::save::testing

// The allocation bound of the reader is checked by counting what operator new hands out.
void* operator new(std::size_t n) {
    return progression::save::testing::detail::Allocate(n);
}
void* operator new[](std::size_t n) {
    return progression::save::testing::detail::Allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The sized forms can ignore the size, as free needs only the pointer.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The no-throw forms too (the standard library's temporary buffers use them), so that every
// block is freed by the allocator that made it.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // The function is noexcept, so the exception from Allocate has to become a null pointer here;
    // letting it out would end the program.
    try {
        return progression::save::testing::detail::Allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return progression::save::testing::detail::Allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// Called when a constructor throws after a no-throw new.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

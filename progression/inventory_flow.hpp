#pragma once

// The steps the four inventory browsers share: redrawing from the selected row and making
// the selected weapon the one the hero holds.

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "player/weapon_manager.hpp"
#include "progression/level_line.hpp"
#include "progression/weapon_rows.hpp"

namespace game::inventory {

/// Which kind of weapon a selection may name.
enum class Kind { Light, Heavy };

/// Sets all six holding flags to false (the hero holds exactly one weapon after a selection).
void ClearHolding(WeaponManager& manager);
/// Sets the holding flag of the weapon of `kind` called exactly `name`: the name its held
/// gun carries, which the catalogue gave it. A name that matches none (other case, extra
/// spaces) sets nothing.
void HoldByName(WeaponManager& manager, Kind kind, const std::string& name);

/// Makes `rows[counter]` the held weapon if it is bought: clears `isEquipped` in `rows` and
/// every holding flag, then equips and holds it. False (and nothing changed) if the row is
/// not bought or not there.
template <class Row>
bool Select(std::vector<Row>& rows, int counter, WeaponManager* manager, Kind kind) {
    Row* row = SelectedRow(rows, counter);
    if (!row || !row->isUnlocked) return false;
    for (Row& other : rows) other.isEquipped = false;
    if (manager) ClearHolding(*manager);
    row->isEquipped = true;
    if (manager) HoldByName(*manager, kind, row->name);
    return true;
}

/// Writes the level line in both languages' labels (the language manager shows one).
template <class Browser>
void WriteLevelLines(Browser& b, int level) {
    if (b.levelText) b.levelText->SetText(LevelLine(true, level));
    if (b.levelTextGe) b.levelTextGe->SetText(LevelLine(false, level));
}

/// The inventory panels' redraw: a bought row shows its badge and "LEVEL : n", one not yet
/// bought a black silhouette, "LEVEL :" and no badge.
template <class Browser, class Row>
void RedrawPanel(Browser& b, const Row& row) {
    if (row.isUnlocked) {
        SetShown(b.levelPanel, true);
        if (b.image) b.image->color = kWhite;
        WriteLevelLines(b, LevelOf(row));
        TintLevelBadge(b.levelPanel, LevelOf(row));
    } else {
        if (b.image) b.image->color = kBlack;
        WriteLevelLines(b, kNoWeaponLevel);
        SetShown(b.levelPanel, false);
    }
}

/// The rules browsers' redraw: the badge stays, white for a row not yet bought; the badge
/// colour of a bought row is the level of `badgeLevel`.
template <class Browser, class Row>
void RedrawRules(Browser& b, const Row& row, int badgeLevel) {
    if (row.isUnlocked) {
        if (b.image) b.image->color = kWhite;
        if (b.levelText) b.levelText->SetText("Level: " + std::to_string(LevelOf(row)));
        TintLevelBadge(b.levelPanel, badgeLevel);
    } else {
        if (b.image) b.image->color = kBlack;
        if (b.levelText) b.levelText->SetText("Level: ");
        TintLevelBadge(b.levelPanel, 0);  // level 0 is white
    }
}

/// Browses as the shop does: no wrapping, the picture shown again even at an end.
template <class Browser, class Row>
void Browse(Browser& b, std::vector<Row>& rows, int& counter, int step) {
    BrowseIndex(counter, static_cast<int>(rows.size()), step);
    const Row* row = SelectedRow(rows, counter);
    if (row && b.image) b.image->sprite = row->sprite;
}

}  // namespace game::inventory

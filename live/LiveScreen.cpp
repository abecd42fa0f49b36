/*
 * Builds the screen the live display is to show from a sketch's characters, and works out the
 * steps that take the board from what it shows to that screen. ApplyLiveStep keeps the host's copy
 * of the board up to date as each step is acknowledged. LiveUpdateSteps compares against that
 * copy, so steps are applied in the order they were made. LiveStepFrame turns each step into the
 * frame to send.
 */
#include "live/LiveScreen.h"

#include "display/Controller.h"

#include <cstddef>

TLiveScreen LiveScreenOf(const std::vector<std::vector<std::uint8_t>>& characters, int height, int columns,
                         int lines) {
    TLiveScreen screen;
    screen.Slots.assign(kCharacterSlots, {});
    screen.Lines.assign(static_cast<std::size_t>(lines), {});
    const auto step = static_cast<std::size_t>(SlotsPerCharacter(height));
    // Character i takes slot i * step, so with a step of 2 the third character takes slot 4;
    // characters whose slot would pass the last one are left out.
    for (std::size_t i = 0; i < characters.size() && i * step < screen.Slots.size(); ++i) {
        auto rows = characters[i];
        // Rows are cut, or padded with zero rows, to the board's height.
        rows.resize(static_cast<std::size_t>(height), 0);
        screen.Slots[i * step] = rows;
        const auto line = i / static_cast<std::size_t>(columns);
        if (line < screen.Lines.size())
            screen.Lines[line].push_back(static_cast<std::uint8_t>(i * step));
    }
    return screen;
}

std::vector<TLiveStep> LiveUpdateSteps(const std::optional<TLiveScreen>& shown, const TLiveScreen& wanted,
                                       int height, int perLoad) {
    std::vector<TLiveStep> steps;
    TLiveScreen before;
    if (shown) {
        before = *shown;
    } else {
        // With nothing known of the board, a default step (a Clear) comes first, and every slot
        // and line counts as blank before.
        steps.push_back({});
        before.Slots.assign(wanted.Slots.size(), {});
        before.Lines.assign(wanted.Lines.size(), {});
    }
    // Brings a known screen to the wanted sizes so that indexing by the wanted ones stays in
    // range.
    before.Slots.resize(wanted.Slots.size());
    before.Lines.resize(wanted.Lines.size());
    const auto step = static_cast<std::size_t>(SlotsPerCharacter(height));
    // perLoad is used only when it is positive and below what one frame carries.
    const auto perFrame = static_cast<std::size_t>(
        perLoad > 0 && perLoad < LiveCharactersPerLoad(height) ? perLoad : LiveCharactersPerLoad(height));
    for (std::size_t slot = 0; slot < wanted.Slots.size(); slot += step) {
        TLiveStep load{TLiveStep::TKind::Load, static_cast<int>(slot), {}, {}, {}};
        for (std::size_t next = slot; next < wanted.Slots.size() && load.Characters.size() < perFrame;
             next += step) {
            // A run stops at the first empty or unchanged slot; an empty wanted slot is never
            // sent, so the controller keeps whatever that slot held.
            if (wanted.Slots[next].empty() || wanted.Slots[next] == before.Slots[next])
                break;
            load.Characters.push_back(wanted.Slots[next]);
        }
        if (load.Characters.empty())
            continue;
        // Skips the slots just loaded: with a step of 1 and slots 0 to 2 changed, the next slot
        // looked at is 3.
        slot += (load.Characters.size() - 1) * step;
        steps.push_back(std::move(load));
    }
    for (std::size_t line = 0; line < wanted.Lines.size(); ++line) {
        if (wanted.Lines[line] == before.Lines[line])
            continue;
        auto codes = wanted.Lines[line];
        // A line shorter than before is padded with spaces so that the old codes past its end are
        // overwritten; Shows keeps it unpadded.
        if (before.Lines[line].size() > codes.size())
            codes.resize(before.Lines[line].size(), ' ');
        steps.push_back({TLiveStep::TKind::Write, static_cast<int>(line), {}, codes, wanted.Lines[line]});
    }
    return steps;
}

void ApplyLiveStep(TLiveScreen& screen, const TLiveStep& step, int height) {
    const auto place = static_cast<std::size_t>(step.Place);
    switch (step.Kind) {
    case TLiveStep::TKind::Clear:
        // Clear display blanks the lines; character RAM keeps what it holds, which is not known here.
        screen.Slots.assign(kCharacterSlots, {});
        for (auto& line : screen.Lines)
            line.clear();
        break;
    case TLiveStep::TKind::Load: {
        const auto stride = static_cast<std::size_t>(SlotsPerCharacter(height));
        for (std::size_t i = 0; i < step.Characters.size(); ++i)
            if (place + i * stride < screen.Slots.size())
                screen.Slots[place + i * stride] = step.Characters[i];
        break;
    }
    case TLiveStep::TKind::Write:
        // A write past the last line changes nothing here.
        if (place < screen.Lines.size())
            screen.Lines[place] = step.Shows;
        break;
    }
}

TLiveFrame LiveStepFrame(const TLiveStep& step, std::uint8_t sequence) {
    switch (step.Kind) {
    case TLiveStep::TKind::Clear:
        return LiveClear(sequence);
    case TLiveStep::TKind::Load:
        return LiveLoad(sequence, step.Place, step.Characters);
    case TLiveStep::TKind::Write:
        break;
    }
    // Writes always start at column 0, where each line's codes begin.
    return LiveWrite(sequence, step.Place, 0, step.Codes);
}

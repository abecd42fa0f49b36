// The main window as the program builds it when it starts, for the tests and fuzzers that drive it.
#pragma once

#include "ui/Unit1.h"

#include <cstddef>
#include <memory>

// The unit's variables as the program loads them, then the window built into Form1 and its start-up
// restore run, as the application object does for the first form.
inline std::unique_ptr<TForm1> StartMainWindow() {
    RowValues.fill(0);
    BackColor = 0;
    TextColor = 0;
    IniFileName.clear();
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->DoCreate();
    return form;
}

constexpr int kNoScheme = -1;
constexpr int kSeveralSchemes = -2;

// Index of the selected scheme button (0 for RadioButton1), kNoScheme or kSeveralSchemes.
inline int SelectedScheme(const TForm1& form) {
    int selected = kNoScheme;
    const auto buttons = form.SchemeButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->Checked())
            selected = selected == kNoScheme ? static_cast<int>(i) : kSeveralSchemes;
    return selected;
}

// What a start-up left: the selected scheme button and the colours in force.
struct Restored {
    int Selected;
    TColor Back;
    TColor Text;
    bool operator==(const Restored&) const = default;
};

inline Restored RestoredState(const TForm1& form) {
    return {SelectedScheme(form), BackColor, TextColor};
}

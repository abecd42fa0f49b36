// glyphkiln-cli plan: a program's screens within the controller's 8 slots, from a screens file: the plan's
// table, a picture of every screen, the sketch with showScreen(n), or each screen's cells for tests.
#include "base/Printable.h"
#include "cli/Commands.h"
#include "cli/Inputs.h"
#include "cli/Output.h"
#include "cli/Picture.h"
#include "cli/ScreensInput.h"
#include "cli/TextOption.h"
#include "display/CharacterRom.h"
#include "display/TextLayout.h"
#include "plan/ScreensPlan.h"
#include "plan/ScreensSketch.h"

#include <CLI/CLI.hpp>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

namespace {

// Filled by CLI11 from the plan subcommand's options and read once by RunPlan; an empty string
// means the option was not given, and Files has at least one entry because FILE is required.
struct TPlanArguments {
    std::vector<std::string> Files; // the screens file, then glyph files
    std::string Order;
    bool Fallback = false;
    std::string Format = "table";
    std::string Render;
    std::string Sketch;
    std::string Library;
    std::string Address;
    std::string Pins;
    int Seconds = 3;
};

// Writes two lowercase hex digits per byte with no separator, so {0x41, 0x0a} gives "410a" and an
// empty vector gives an empty string; the three-char buffer holds both digits and snprintf's
// terminator.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char pair[3];
    for (const auto byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

// Characters, not bytes: a UTF-8 continuation byte takes no column.
std::size_t Columns(const std::string& text) {
    // Counts every byte whose top two bits are not 10: in "né" the é is c3 a9, and a9 & c0 is 80,
    // so three bytes make two columns.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

// Pads with spaces up to width display columns, in front when right is set and behind otherwise;
// text already that wide or wider comes back unchanged, never cut. For example, Padded("7", 5,
// true) is "    7".
std::string Padded(std::string text, std::size_t width, bool right = false) {
    const std::size_t columns = Columns(text);
    if (columns < width)
        text = right ? std::string(width - columns, ' ') + text : text + std::string(width - columns, ' ');
    return text;
}

// Lists the slot numbers in the given order, so {0, 3, 5} gives "0,3,5"; an empty list prints "-",
// so the column is never blank.
std::string SlotList(const std::vector<int>& numbers) {
    std::string text;
    for (const int slot : numbers)
        text += (text.empty() ? "" : ",") + std::to_string(slot);
    return text.empty() ? "-" : text;
}

// Builds a heading sentence, a column header, one row per screen, a "round" total row, a fixed
// explanation, and then any --fallback replacements. The from-any column and its padding appear
// only in any order, so the header, the rows and the totals must add or omit it together to keep
// the columns aligned.
std::string Table(const TScreensPlan& plan, const std::string& rom) {
    std::ostringstream out;
    const bool any = plan.Order == TPlanOrder::Any;
    out << plan.Screens.size() << " screens on a " << plan.Columns << " x " << plan.Lines << " display, ROM "
        << rom << ", " << plan.Characters.size() << " characters of their own; planned for "
        << (any ? "any order (each character keeps one slot where it can)"
                : "the order listed, the last screen followed by the first")
        << ".\n";
    // The name column is at least as wide as the word "screen" (6 columns) and grows to the widest
    // printable name, measured in columns so that multibyte names still line up.
    std::size_t width = 6;
    for (const auto& screen : plan.Screens)
        width = std::max(width, Columns(Printable(screen.Name)));
    out << Padded("screen", width) << "  slots  loads on entry (slots)  " << (any ? "from any  " : "")
        << "bytes: controller  I2C    reloading all: loads  I2C\n";
    // The totals cover one full round through every screen. The naive figures give the cost of
    // reloading every used slot on each entry, for comparison with the plan.
    int totalLoads = 0, totalBytes = 0, naiveLoads = 0, naiveBytes = 0;
    for (const auto& screen : plan.Screens) {
        // A slot is used when its Wanted entry holds a character index; a negative entry means the
        // slot is free on this screen.
        const auto used =
            std::count_if(screen.Wanted.begin(), screen.Wanted.end(), [](int p) { return p >= 0; });
        const int bytes = ControllerBytesOnEntry(plan, screen);
        const int naive = NaiveControllerBytes(plan, screen);
        totalLoads += static_cast<int>(screen.Loads.size());
        totalBytes += bytes;
        // Reloading everything costs one load per used slot, so the naive load count for a screen
        // is just used.
        naiveLoads += static_cast<int>(used);
        naiveBytes += naive;
        out << Padded(Printable(screen.Name), width) << "  " << Padded(std::to_string(used), 5, true) << "  "
            << Padded(std::to_string(screen.Loads.size()) + " (" + SlotList(screen.Loads) + ")", 22) << "  "
            << (any ? Padded(std::to_string(screen.WorstLoads), 8, true) + "  " : "")
            << Padded(std::to_string(bytes), 17, true) << "  "
            << Padded(std::to_string(bytes * kI2cBytesPerControllerByte), 5, true) << "  "
            << Padded(std::to_string(used), 20, true) << "  "
            << Padded(std::to_string(naive * kI2cBytesPerControllerByte), 5, true) << "\n";
    }
    // The round row leaves the slots column blank, because slots in use are counted per screen,
    // while the load and byte columns carry the sums of the rows above.
    out << Padded("round", width) << "  " << Padded("", 5) << "  " << Padded(std::to_string(totalLoads), 22)
        << "  " << (any ? Padded("", 8) + "  " : "") << Padded(std::to_string(totalBytes), 17, true) << "  "
        << Padded(std::to_string(totalBytes * kI2cBytesPerControllerByte), 5, true) << "  "
        << Padded(std::to_string(naiveLoads), 20, true) << "  "
        << Padded(std::to_string(naiveBytes * kI2cBytesPerControllerByte), 5, true) << "\n";
    out << "On entry every cell is written first, those that are to show a slot about to change left blank; "
           "then\n"
           "those slots are loaded, then their cells written: no slot is rewritten while a cell shows it.\n"
           "A parallel display takes each controller byte in two halves on D4-D7; the I2C backpack's bytes "
           "are\n"
           "LiquidCrystal_I2C's (12 per controller byte, address bytes included).\n";
    // Replaced holds what --fallback substituted on each screen. It is printed after the table so
    // that the rows stay aligned.
    for (const auto& screen : plan.Screens) {
        for (const auto& replaced : screen.Replaced)
            out << "screen '" << Printable(screen.Name) << "': --fallback: " << replaced << "\n";
    }
    return out.str();
}

// Each screen's cells and slots, as the simulated board's test reads them.
std::string Cells(const TScreensPlan& plan) {
    std::string text;
    for (const auto& screen : plan.Screens) {
        text += "screen " + Printable(screen.Name) + "\n";
        for (const auto& line : screen.Lines)
            text += "line " + Hex(line) + "\n";
        // Only slots that hold a character are listed, with k as the slot number and the hex as
        // that character's rows. For example, Wanted {2, -1} writes a single line, for slot 0,
        // with the rows of character 2.
        for (std::size_t k = 0; k < screen.Wanted.size(); ++k) {
            if (screen.Wanted[k] >= 0)
                text += "slot " + std::to_string(k) + " " +
                        Hex(plan.Characters[static_cast<std::size_t>(screen.Wanted[k])].Rows) + "\n";
        }
    }
    return text;
}

// The characters in their planned slots, for drawing a screen's cells.
TGlyphSet SlotSet(const TScreensPlan& plan, const TPlannedScreen& screen) {
    // Makes one glyph per Wanted entry, in slot order, so cell code k finds its slot's glyph at
    // index k. A free slot gets a blank glyph of kShortGlyphRows zero rows, which keeps the later
    // indices in place.
    TGlyphSet set{kShortGlyphRows, {}};
    for (std::size_t k = 0; k < screen.Wanted.size(); ++k) {
        TGlyph glyph;
        glyph.Height = kShortGlyphRows;
        glyph.Rows.assign(kShortGlyphRows, 0);
        if (screen.Wanted[k] >= 0)
            glyph = plan.Characters[static_cast<std::size_t>(screen.Wanted[k])];
        set.Glyphs.push_back(glyph);
    }
    return set;
}

// Every screen as the display shows it, under its name written in the ROM's own letters, three a row.
std::string Picture(const TScreensPlan& plan, TCharacterRom rom) {
    // Renders each screen and its name strip as separate PNGs and decodes them back into QImages.
    // It then tiles them on one sheet, three to a row at most, and encodes the sheet as PNG. An
    // empty result means the sheet could not be allocated or saved.
    TPictureOptions options;
    options.Columns = plan.Columns;
    options.Lines = plan.Lines;
    options.Scale = 4;
    std::vector<QImage> screens;
    std::vector<QImage> names;
    for (const auto& screen : plan.Screens) {
        TScreenText text;
        text.Lines = screen.Lines;
        // The cells are built from the screen's codes and its slot glyphs under the chosen ROM, so
        // the picture shows what the controller would draw.
        const auto cells = ScreenCells(text, SlotSet(plan, screen), rom, plan.Columns, plan.Lines);
        screens.push_back(QImage::fromData(QByteArray::fromStdString(RenderPng(cells, options)), "PNG"));
        // The name on a one-line strip of the same display, laid out as any text is (letters the ROM
        // lacks in slots of the strip's own, the least frequent as the ROM's nearest beyond 8).
        TPictureOptions strip = options;
        strip.Lines = 1;
        strip.Scale = 3;
        // When the name's layout reports an error, the strip shows a single '?' instead, so every
        // screen still gets a name image.
        const auto label = LayOutText({screen.Name}, {kShortGlyphRows, {}}, {rom, 40, 1, true});
        TScreenText labelText;
        labelText.Lines = label.Error.empty() ? label.Lines : std::vector<std::vector<std::uint8_t>>{{'?'}};
        // The strip is exactly as wide as the laid-out name, with at least one column, so short
        // names make narrow strips.
        strip.Columns = std::max<int>(1, static_cast<int>(labelText.Lines.front().size()));
        names.push_back(
            QImage::fromData(QByteArray::fromStdString(
                                 RenderPng(ScreenCells(labelText, label.Set, rom, strip.Columns, 1), strip)),
                             "PNG"));
    }
    // Every screen is rendered with the same columns, lines and scale, so every tile takes the
    // first screen's size, and the name band is as tall as the tallest strip. For example, 5
    // screens give perRow 3 and (5 + 2) / 3 = 2 rows.
    const int perRow = std::min<int>(3, static_cast<int>(screens.size()));
    const int cellWidth = std::max(screens[0].width(), 1);
    int nameHeight = 0;
    for (const auto& name : names)
        nameHeight = std::max(nameHeight, name.height());
    const int gap = 8;
    const int rows = (static_cast<int>(screens.size()) + perRow - 1) / perRow;
    // The width is perRow tiles, each with a gap before it, plus one closing gap. Each row of
    // tiles holds the name band, the screen and two gaps, and one more gap closes the sheet.
    QImage sheet(perRow * (cellWidth + gap) + gap, rows * (nameHeight + screens[0].height() + 2 * gap) + gap,
                 QImage::Format_RGB32);
    if (sheet.isNull())
        return {};
    sheet.fill(0xff2a2a2a);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < screens.size(); ++i) {
        // Tile i goes to column i % perRow and row i / perRow, and its screen sits half a gap
        // below its name.
        const int x = gap + static_cast<int>(i % std::size_t(perRow)) * (cellWidth + gap);
        const int y =
            gap + static_cast<int>(i / std::size_t(perRow)) * (nameHeight + screens[0].height() + 2 * gap);
        painter.drawImage(x, y, names[i]);
        painter.drawImage(x, y + nameHeight + gap / 2, screens[i]);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The PNG goes into an in-memory QByteArray through a QBuffer, so the caller decides where the
    // bytes are written.
    buffer.open(QIODevice::WriteOnly);
    if (!sheet.save(&buffer, "PNG"))
        return {};
    return bytes.toStdString();
}

// Loads and plans the screens file, writes the sketch and the picture when they are asked for, and
// then writes the table or cells to standard output. Returns the exit code, which on a failed load
// is the status LoadScreens set.
int RunPlan(const TPlanArguments& arguments, TCliContext& context) {
    int status = kExitOk;
    // The first entry of Files is the screens file, and the remaining entries are passed on as
    // extra glyph files.
    const auto loaded =
        LoadScreens(arguments.Files.front(),
                    {std::vector<std::string>(arguments.Files.begin() + 1, arguments.Files.end()),
                     arguments.Fallback, arguments.Order},
                    context, status);
    if (!loaded)
        return status;
    const auto& plan = loaded->Plan;
    const auto rom = loaded->Rom;
    const TDisplaySize size{plan.Columns, plan.Lines};
    if (!arguments.Sketch.empty()) {
        TScreensSketchInput sketch;
        // ParseLcdLibrary also supplies the library value the sketch needs; if it fails, the
        // command ends with kExitUsage.
        const auto library = ParseLcdLibrary(arguments.Library);
        if (!library.Value) {
            context.Error(library.Error);
            return kExitUsage;
        }
        sketch.Options.Library = *library.Value;
        // Address and pins are set only when given, so otherwise the sketch options keep their
        // defaults. The option checks have already refused text these parsers reject, which is why
        // Value is dereferenced directly.
        if (!arguments.Address.empty())
            sketch.Options.Address = *ParseI2cAddress(arguments.Address).Value;
        if (!arguments.Pins.empty())
            sketch.Options.Pins = *ParseParallelPins(arguments.Pins).Value;
        sketch.Options.Size = size;
        sketch.Options.Origin = loaded->Name;
        sketch.Characters = plan.Characters;
        sketch.SecondsPerScreen = arguments.Seconds;
        // Each screen passes on its name, its slot contents and its line codes, in plan order.
        for (const auto& screen : plan.Screens)
            sketch.Screens.push_back({screen.Name, screen.Wanted, screen.Lines});
        const auto made = MakeScreensSketch(sketch);
        if (!made.Ok()) {
            context.Error(made.Error);
            return kExitBadInput;
        }
        if (!WriteOutput(arguments.Sketch, made.Text, context))
            return kExitBadInput;
    }
    if (!arguments.Render.empty()) {
        const std::string bytes = Picture(plan, rom);
        if (bytes.empty()) {
            context.Error("cannot make the picture");
            return kExitBadInput;
        }
        if (!WriteOutput(arguments.Render, bytes, context))
            return kExitBadInput;
    }
    // When the sketch or the picture is written to "-", the table or cells are skipped so they do
    // not mix with it on standard output.
    const bool toStandardOutput = arguments.Sketch == "-" || arguments.Render == "-";
    if (!toStandardOutput) {
        // Any format other than cells gives the table, and the option's check accepts only table
        // or cells.
        const std::string text = arguments.Format == "cells" ? Cells(plan) : Table(plan, loaded->RomName);
        if (!WriteOutput("-", text, context))
            return kExitBadInput;
    }
    return kExitOk;
}

} // namespace

// Registers the plan subcommand. Its options write into a shared TPlanArguments that the callback
// captures, so the values still exist when CLI11 runs the callback after parsing.
void AddPlanCommand(CLI::App& app, TCliContext& context) {
    auto arguments = std::make_shared<TPlanArguments>();
    CLI::App* plan = app.add_subcommand(
        "plan", "Plan a program's screens within the controller's 8 slots, from a screens file: the table, "
                "a picture of every screen, the sketch with showScreen(n)");
    plan->add_option(
            "FILE", arguments->Files,
            "The screens file, then glyph files or sources of your own characters (besides those it names)")
        ->required();
    plan->add_option(
            "--order", arguments->Order,
            "listed: the screens in turn, then the first again (the file's default); any: the program "
            "goes from any screen to any other")
        ->check(CLI::IsMember({"listed", "any"}));
    plan->add_flag(
        "--fallback", arguments->Fallback,
        "When a screen needs more slots than there are, show its least frequent letters as the ROM's "
        "nearest until the rest fit");
    plan->add_option("--format", arguments->Format,
                     "table (the plan, the default) or cells (each screen's codes and slots, in hex)")
        ->check(CLI::IsMember({"table", "cells"}));
    plan->add_option("--render", arguments->Render, "Draw every screen, under its name, into this PNG file");
    plan->add_option("--sketch", arguments->Sketch,
                     "Write the sketch that shows the screens to this file (- for "
                     "standard output); needs --library");
    plan->add_option("-l,--library", arguments->Library,
                     "The sketch's LCD library: liquidcrystal, liquidcrystal-i2c, hd44780-i2cexp, "
                     "liquidcrystal-pcf8574")
        ->check([](const std::string& text) { return ParseLcdLibrary(text).Error; }, "LIBRARY");
    plan->add_option("--address", arguments->Address, "The sketch's I2C address (default 0x27)")
        ->check([](const std::string& text) { return ParseI2cAddress(text).Error; }, "ADDRESS");
    plan->add_option("--pins", arguments->Pins,
                     "liquidcrystal's pins RS,E,D4,D5,D6,D7 (default 12,11,5,4,3,2)")
        ->check([](const std::string& text) { return ParseParallelPins(text).Error; }, "PINS");
    plan->add_option("--seconds", arguments->Seconds,
                     "The sketch's loop() shows each screen this long (default 3)")
        ->check(CLI::Range(1, 3600));
    // Checks that involve more than one option run first. Each one sets kExitUsage and returns
    // before anything is loaded or written.
    plan->callback([arguments, &context] {
        if (!arguments->Sketch.empty() && arguments->Library.empty()) {
            context.Error("--sketch needs --library");
            context.ExitCode = kExitUsage;
            return;
        }
        if (!arguments->Render.empty() && !CheckOutputName(arguments->Render).empty()) {
            context.Error(CheckOutputName(arguments->Render));
            context.ExitCode = kExitUsage;
            return;
        }
        context.ExitCode = RunPlan(*arguments, context);
    });
}

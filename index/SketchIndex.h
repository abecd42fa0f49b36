// What the checker's rules read: the tokens of every file of a sketch, its declarations (arrays, display
// objects, constants), its functions with their calls and loops, the display object each of a display's names
// is, the library each display belongs to, and the order in which the program reaches the display calls
// (setup() then loop(), through the sketch's own functions). Each part is a file of index/: SketchIndex.cpp
// (tokens and preprocessor), ConstantValues.cpp, Declarations.cpp, FunctionsAndCalls.cpp,
// DisplayLibraries.cpp, CallOrder.cpp.
#pragma once

#include "arduino/LcdLibraries.h"
#include "csource/CppLexer.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// One file of a sketch: its name for messages and its text, which must outlive the index.
struct TSketchSource {
    std::string Name;
    std::string_view Text;
};

using TTokenRange = std::pair<std::size_t, std::size_t>; // [begin, end)

struct TArray {
    std::string Name;
    std::size_t Token = 0;
    bool Const = false;
    bool Progmem = false;
    enum class TElement { Bytes, Chars, SignedChars, Ints, Other } Element = TElement::Other;
    int ElementSize = 1; // bytes of one element on AVR, for sizeof
    bool TwoDimensional = false;
    long long Size = -1;      // the declared (outer) size; -1 left empty, -2 not a number here
    long long InnerSize = -1; // [][N]
    // The values as written, one list per row for [][N]; an element that is no number here is empty.
    std::vector<std::vector<std::optional<long long>>> Rows;
    // Written at run time (an element assigned, a copy into it): a buffer, not a character constant.
    bool Written = false;
    // The number of elements its sizeof counts, when known.
    std::optional<long long> Elements() const;
};

struct TLoop {
    std::string_view Variable;
    long long From = 0;
    long long To = 0;      // exclusive
    std::size_t Token = 0; // the for
    std::size_t End = 0;   // the end of its body
};

struct TCall {
    bool Plain = false; // a call of a function of the sketch: name(...), no receiver
    // An object of the sketch's own class declared ("Icons icons(lcd);", "MyUi ui;"): a plain call of its
    // constructor, whose Method is the class's name and the object's name the token after it.
    bool Construction = false;
    std::size_t Receiver = 0; // token indices; the name for a plain call
    std::size_t Method = 0;
    std::size_t Open = 0;
    std::size_t Close = 0;
    std::vector<TTokenRange> Args;
    std::vector<TLoop> Loops; // the counted loops around the call, innermost last (a few at most)
};

struct TFunction {
    std::string_view Name;
    std::size_t Parameters = 0; // the '(' of its parameter list
    std::size_t Open = 0;
    std::size_t Close = 0;
    std::vector<TCall> Calls;
};

// A display object and the libraries it can belong to, as far as the sketch shows.
struct TDisplay {
    std::string Name;
    std::string Class;                // as declared (aliases resolved); empty when not declared here
    int ConstructorArguments = -1;    // -1 unknown
    bool NumberFirstArgument = false; // the constructor's first argument is a number literal
    bool NumberLastArgument = false;  // and its last
    std::vector<const TLcdLibraryInfo*> Candidates;
    std::string Why; // when there is not exactly one candidate: why the library cannot be told
    // Also declared with a class that no LCD library has: in another branch of an #if, the program's
    // display may be another kind (an OLED), whose characters are no HD44780's.
    bool OtherClass = false;
    // The display objects the program defines that this name is: its own name for an object; for another
    // name of a display, the objects the program hands it (several where it is handed several). Empty where
    // the object is not in the program's files, or what it is handed cannot be followed.
    std::vector<std::string> Objects;
    // The name that stands for the display: its one object, else its own name.
    const std::string& Object() const { return Objects.size() == 1 ? Objects.front() : Name; }
};

enum class TEventKind { Start, Create, Position, Print };

// A display call as the program reaches it.
struct TEvent {
    TEventKind Kind;
    const TCall* Call;
    // The calls of the sketch's own functions that led to it, outermost first.
    std::vector<const TCall*> Via;
};

// The display calls one entry point reaches, in order: setup() (after the constructors of the sketch's
// global objects, which run before it), loop() and functions no other calls.
struct TRun {
    std::string_view Root;
    std::vector<TEvent> Events;
};

// createChar, or a library's own loader from program memory (createChar_P).
bool IsCreateMethod(std::string_view method);
// A library's own loader from program memory.
bool IsFlashLoader(std::string_view method);

class TSketchIndex {
public:
    explicit TSketchIndex(std::span<const TSketchSource> files);

    // Why the sketch was not read whole: a binary file (a NUL byte), or more tokens than any sketch has.
    // Empty when it was; the rules then have nothing to read.
    const std::string& Error() const { return error_; }

    // Tokens of every file, one sequence; brackets never pair across files.
    TToken At(std::size_t i) const;
    std::string_view Text(std::size_t i) const { return At(i).Text; }
    bool Is(std::size_t i, std::string_view text) const;
    bool IsIdentifier(std::size_t i) const { return At(i).Kind == TTokenKind::Identifier; }
    // The bracket that pairs with the one at i; Size() for none.
    std::size_t Match(std::size_t i) const {
        return i < match_.size() && match_[i] != kUnmatched ? match_[i] : toks_.size();
    }
    TTokenKind KindOf(std::size_t i) const {
        return i < toks_.size() ? static_cast<TTokenKind>(toks_[i].Kind) : TTokenKind::End;
    }
    std::size_t Size() const { return toks_.size(); }
    const std::string& FileOf(std::size_t token) const;

    // The value of a constant expression (numbers, known constants, sizeof of known arrays, casts, the
    // arithmetic, bitwise and shift operators), computed in 64 bits as the compiler does for an unsigned
    // long long, read as signed.
    std::optional<std::int64_t> Value(std::size_t begin, std::size_t end) const;
    // The same with one name standing for a value: a loop's counter at a given turn.
    std::optional<std::int64_t> ValueWith(std::size_t begin, std::size_t end, std::string_view name,
                                          std::int64_t value) const;
    std::vector<TTokenRange> SplitList(std::size_t begin, std::size_t end) const;
    std::string ResolveAlias(std::string_view name) const;

    // The last declaration of the name before the use, else the first one (declared further down).
    const TArray* FindArray(std::string_view name, std::size_t before) const;

    // Every array declared, in the order of the files.
    std::vector<const TArray*> AllArrays() const;
    const std::vector<TFunction>& Functions() const { return functions_; }
    const std::vector<TRun>& Runs() const { return runs_; }

    // The display object a call is made on: declared with a class of a known library, or given characters
    // with createChar; nullptr for any other receiver.
    const TDisplay* DisplayOf(const TCall& call) const;
    const TDisplay* Display(std::string_view name) const;
    // Whether a start method (begin, init) is called anywhere on the display: on its object or on any name
    // that is that object, or on a name of its class whose object cannot be told. A display handed to
    // another library's code ("Adapter adapter(&lcd);"), and a name whose object is not in the program,
    // count as started: the program does not show their start, nor that there is none.
    bool StartedAnywhere(const TDisplay& display) const;

    // The value all of the display's candidate libraries agree on; nullopt when there is none or they
    // differ.
    template <typename F>
    auto Agreed(const TDisplay& display, F fact) const
        -> std::optional<decltype(fact(*display.Candidates.front()))> {
        if (display.Candidates.empty())
            return std::nullopt;
        auto value = fact(*display.Candidates.front());
        for (const auto* library : display.Candidates) {
            if (!(fact(*library) == value))
                return std::nullopt;
        }
        return value;
    }

    bool IsCreate(const TCall& call) const { return !call.Plain && IsCreateMethod(Text(call.Method)); }
    // A macro loads characters (#define LOAD(n, a) lcd.createChar(n, a)): loads the index does not see.
    bool LoadsInMacro() const { return loadsInMacro_; }

    // "lcd.createChar"
    std::string CallText(const TCall& call) const;
    int LineOf(std::size_t token) const { return At(token).Line; }
    // "on line 12", or "in icons.h on line 12" for a token of another file than `from`.
    std::string Where(std::size_t token, std::size_t from) const;
    // The rest of the token's line after it, as written (comments included): what its author wrote beside it.
    std::string_view RestOfLine(std::size_t token) const;

private:
    void ReadFile(const TSketchSource& file);
    void MatchBrackets(std::size_t begin);
    void ReadDeclarations();
    bool IsConstDeclaration(std::size_t name) const;
    void ReadObject(std::size_t type);
    void ReadArray(std::size_t name);
    std::vector<std::optional<long long>> ListValues(std::size_t begin, std::size_t end) const;
    void FindFunctions();
    void ReadBody(TFunction& function);
    std::size_t ConstructorParameters(std::size_t beforeBody) const;
    bool IsConstruction(std::size_t type) const;
    TCall ConstructionCall(std::size_t type, std::size_t limit) const;
    std::optional<TLoop> ReadLoop(const TFunction& function, std::size_t forToken) const;
    void MarkWrittenArrays();
    void ResolveDisplays();
    void FindConstructions();
    using TObjectsByName = std::unordered_map<std::string_view, std::vector<std::string>>;
    TObjectsByName FollowNames(std::set<std::string, std::less<>>& names);
    void MarkHandedOut(const std::set<std::string, std::less<>>& names, TObjectsByName& objectsByName);
    std::vector<const TLcdLibraryInfo*> Libraries(TDisplay& display,
                                                  const std::set<std::string_view>& methods,
                                                  const std::set<int>& beginArguments) const;
    void Walk();
    void WalkFunction(std::size_t f, std::vector<const TCall*>& via, std::vector<TEvent>& events,
                      std::vector<bool>& active) const;
    std::size_t FunctionNamed(std::string_view name) const;
    std::optional<std::int64_t> NamedValue(std::string_view name) const;
    std::optional<std::int64_t> Expression(std::size_t& at, std::size_t end, int precedence, int depth) const;
    std::optional<std::int64_t> Operand(std::size_t& at, std::size_t end, int depth) const;
    std::optional<std::int64_t> SizeOf(std::size_t begin, std::size_t end) const;

    struct TFileRange {
        std::string Name;
        std::size_t Begin;
        std::string_view Text;
    };
    // A token as the index keeps it: its place in its file's text, a third of a TToken. A word of a macro
    // defined in another file is in that file's text: Source is then that file's number + 1.
    struct TCompactToken {
        std::uint32_t Offset;
        std::uint32_t Length;
        std::uint32_t Line;
        std::uint32_t Column;
        std::uint8_t Kind;
        std::uint16_t Source = 0;
    };
    // A macro whose text is a brace list, object-like or with parameters ("#define ROWS(a, b) {a, b}"):
    // its words in the text of the file that defines it.
    struct TBraceMacro {
        std::vector<TToken> Words;
        std::vector<std::string_view> Parameters;
        bool FunctionLike = false;
        std::size_t File = 0;
    };
    void ReadMacro(std::string_view name, std::string_view rest, const TToken& directive,
                   const std::vector<TToken>& words, std::size_t file);
    void ReadMacros(const TSketchSource& file, std::size_t number);
    const TFileRange& FileRangeOf(std::size_t token) const;
    struct TObject {
        std::string Class;
        int Arguments = -1;
        bool NumberFirst = false;
        bool NumberLast = false;
        bool Conflict = false;
        bool OtherClass = false; // also declared with a class of no LCD library (another #if branch's)
    };

    std::string error_;
    std::vector<TFileRange> files_;
    std::vector<TCompactToken> toks_;
    static constexpr std::uint32_t kUnmatched = UINT32_MAX;
    std::vector<std::uint32_t> match_;
    std::vector<std::string_view> texts_; // of every file given, by number
    bool loadsInMacro_ = false;
    // Brace-list macros of every file of the program, by name: they stand where the name is used.
    std::unordered_map<std::string_view, TBraceMacro> braceMacros_;
    std::set<std::string, std::less<>> included_; // header file names, no folder
    std::unordered_map<std::string, std::int64_t> constants_;
    std::unordered_map<std::string, std::string> aliases_;
    std::unordered_map<std::string, TObject> objects_;
    // Every "Type name" the declarations hold: the type's token and the name's, in the order of the files.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> declarations_;
    std::unordered_map<std::string, std::vector<TArray>> arrays_;
    std::vector<TFunction> functions_;
    std::vector<TCall> constructions_; // objects of the sketch's own classes declared outside functions
    std::unordered_map<std::string_view, std::size_t> functionByName_;
    std::map<std::string, TDisplay, std::less<>> displays_;
    std::unordered_set<std::string_view> started_; // receivers of begin()/init()
    // Display objects started under any of their names, or handed to another library's code that may start
    // them.
    std::set<std::string, std::less<>> startedObjects_;
    std::vector<std::string_view> usedOwnNames_; // names only some libraries' headers declare, as used
    std::vector<TRun> runs_;
    mutable std::optional<std::pair<std::string_view, std::int64_t>> bound_; // for ValueWith
};

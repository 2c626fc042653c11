#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::runtime {

/// A parsed scenario script: one command a line, '#' starts a comment.
///   wait MS             advance the clock by MS milliseconds
///   frames N            run N frames
///   tap X Y             tap at a stage point
///   tap NAME            tap the centre of the display object NAME (or a path a/b/c)
///   drag X1 Y1 X2 Y2 MS one finger from (X1, Y1) to (X2, Y2) over MS milliseconds
///   pinch X Y SCALE MS  two fingers about (X, Y) spreading apart by SCALE over MS
///   swipe X Y DIR DIST MS  one finger from (X, Y) DIST points left, right, up or down
///   key CODE            press and release a key (a number, or back, menu, search)
///   type TEXT           type the rest of the line into the focused input field
///   resize W H          resize the window (turning it when W and H swap)
///   deactivate | activate  the app loses or regains the foreground
///   dump FILE [NAME]    write the display trees as JSON, or only the object NAME with what
///                       lies below it
///   screenshot FILE     write the current frame as PNG
///   expect exists NAME | expect visible NAME | expect hidden NAME
class Scenario {
public:
    struct Command {
        enum class Verb {
            Wait,
            Frames,
            TapPoint,
            TapName,
            Drag,
            Pinch,
            Key,
            Type,
            Resize,
            Activate,
            Deactivate,
            Dump,
            Screenshot,
            Expect
        };
        enum class Expectation { Exists, Visible, Hidden };

        int line = 0;
        Verb verb = Verb::Wait;
        double number = 0;   ///< MS, N, X, W or the key code
        double number2 = 0;  ///< Y or H
        std::string text;    ///< NAME, FILE or TEXT
        std::string name;    ///< dump: the object to write, empty for the whole trees
        /// Drag: X1 Y1 X2 Y2 MS (a swipe is a drag); pinch: X Y SCALE MS.
        std::vector<double> values;
        Expectation expectation = Expectation::Exists;
    };

    /// Parses a script; the first bad line gives nothing and "line N: why" in `error`.
    static std::optional<Scenario> parse(const std::string& text, std::string* error);

    /// A part of a script line as an error quotes it: at most its first kQuotedLength
    /// characters, so that a runaway line does not flood the log.
    static std::string quote(const std::string& text);
    static constexpr size_t kQuotedLength = 200;

    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

}  // namespace platform::runtime

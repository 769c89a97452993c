// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The repeat marker above a step, held in its text form ("", "-1", a count,
// "Continuous"), which is what the codecs, the cycle dialog and the report read,
// together with what its marker panel shows, which no byte carries.

#include <string>

namespace kovra {

class RepeatMarker final {
public:
    // What the marker panel shows.
    enum class Look {
        Outline,      // no picture given by reference: the empty rounded outline
        Background,   // picture cleared by value: only the panel's background
        StartIcon,    // the small repeat-start icon
        EndIcon,      // the small repeat-end icon
    };

    static inline const std::string kStartText = "-1";
    static inline const std::string kContinuousText = "Continuous";

    RepeatMarker() = default;
    RepeatMarker(std::string text, Look look) : m_text(std::move(text)), m_look(look) {}

    static RepeatMarker start() { return {kStartText, Look::StartIcon}; }
    static RepeatMarker end() { return {"1", Look::EndIcon}; }

    const std::string &text() const { return m_text; }
    Look look() const { return m_look; }
    void setText(std::string text) { m_text = std::move(text); }
    void setLook(Look look) { m_look = look; }

    bool isEmpty() const { return m_text.empty(); }
    bool isStartText() const { return m_text == kStartText; }
    bool isContinuous() const { return m_text == kContinuousText; }

    // The text read as a number the way the placement rules read it: leading
    // digits with an optional sign, anything else 0 ("Continuous" and "" give 0).
    int numericValue() const;

    // What the panel shows so that the screen shows what is saved and sent: a
    // marker that holds a text always shows its icon. One whose picture the
    // placing rules refused (a file's marker that does not pair) shows its
    // icon faded; the bytes are not touched either way.
    struct Appearance {
        Look look = Look::Outline;
        bool unpaired = false;
        bool operator==(const Appearance &) const = default;
    };
    Appearance appearance() const;

    // Copying a marker to another panel passes its picture by reference, so a
    // panel that showed only its background arrives showing the empty outline.
    RepeatMarker copiedByReference() const;

    bool operator==(const RepeatMarker &) const = default;

private:
    std::string m_text;
    Look m_look = Look::Outline;
};

} // namespace kovra

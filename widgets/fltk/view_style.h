#pragma once

#include <string>

#include <FL/Enumerations.H>

#include "core/text.h"

/// Sets the scale of every view from then on, the screen's density over the design's 96, and
/// picks the window font for that density (see WindowFontFace).
void SetViewScale(int pixelsPerInch);
/// A measure of the design at 96 pixels per inch, on this screen, rounded as the forms round.
int Scaled(int pixels);
/// The window font's size on this screen, as FLTK takes it: the pixel size of the strike of
/// "MS Sans Serif" drawn, else 8 points in pixels (11 at 96 pixels per inch).
Fl_Fontsize WindowFontSize();
/// The face of the window font on this screen, as Windows picks it for a form: Wine's own
/// "MS Sans Serif" where it has a strike for 8 points at this density, else Tahoma; DejaVu Sans
/// where Wine's fonts are not installed.
const char* WindowFontFace();

/// Windows' dialog boxes at 96 pixels per inch: the margin around their content and the size
/// of their push buttons.
inline constexpr int kDialogMargin = 12;
inline constexpr int kDialogButtonWidth = 75;
inline constexpr int kDialogButtonHeight = 23;

/// The window font, regular or bold. SetViewScale binds both to the face of the density.
inline Fl_Font WindowFont(bool bold) { return bold ? FL_HELVETICA_BOLD : FL_HELVETICA; }
/// The UTF-8 form of a Windows-1252 text, as FLTK draws it.
std::string DisplayText(const Text& text);
/// The Windows-1252 byte of the one printable character that the key event being handled typed,
/// or 0: entries and names are Windows-1252.
char TypedCharacter();
/// DisplayText with '&' and '@' doubled, so that FLTK draws a menu or button label literally.
std::string LiteralLabel(const Text& text);

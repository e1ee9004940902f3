// How the keyboard behaves in every window of the program, set once for all
// screens rather than in each of them (InstallKeyboardEntry):
//
// - A date box is one stop of Tab: Tab and Shift+Tab leave it whichever of
//   its day, month or year the cursor is in. Up, Down, Page Up and Page Down
//   (and the mouse wheel) do not step a date, which changed documents' dates
//   unseen; the calendar opens with F4 or Alt+Down where the box has one.
//   Reached by Tab, or clicked (whether or not it had the keyboard), the
//   box selects its day, so the digits typed next replace the whole date
//   ("15042007" gives 15/04/2007). Home, End or Ctrl+A first change nothing
//   of that: until an arrow or an erasing key moves in the box, its first
//   digit starts the date from the day. A "/" typed goes on to the next
//   part, or is passed over where the digit before already went on
//   ("15/04/2007" as "15042007").
// - Tab on the tab of a page goes into that page, to its field highest up.
// - Alt+letter inside a screen of the main window's workspace, or inside a
//   dialog, presses the window's own button (or moves to the field of its
//   caption, or brings its page forward) that marks that letter, at once
//   and before the main window's menu bar can take it: while a screen has
//   the keyboard its letters win over the menu titles'. A letter the screen
//   leaves free opens the menu of its title; one that neither takes does
//   nothing: it is never typed into the box.
// - F10 opens the main window's first menu from anywhere in the window (as
//   Alt pressed and let go alone gives the menu bar the keyboard), so that
//   every menu stays in reach whatever letters the screen in front takes.
// - Shift+F10 and the Menu key open the focused control's context menu, as
//   a right click on it does (a list's at its current row).
// - Alt and the letter or digit a page's tab marks ("&4 Charges") bring
//   that page of the window forward.
// - F4 inside a screen or dialog stays there: a box whose Insert lists its
//   codes lists them, a "..." button is pressed (Enter presses it too).
// - Ctrl+F4 closes the dialog in front as its Cancel does (a screen of the
//   workspace closes by its frame's own Ctrl+F4).
// - When a modal dialog closes and no window is active, the window it stood
//   over takes the keyboard back into the field that had it.
// Read next: NullableDateEdit.h, Captions.h (captions' access keys).
#pragma once

#include <functional>

class QAbstractItemView;
class QDateTimeEdit;
class QKeyEvent;
class QLineEdit;
class QObject;
class QString;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace veltrano {

// Installs the behaviour on the application (once; later calls do nothing).
void InstallKeyboardEntry();

// The letter a key stands for as a mnemonic, in upper case, or 0 for a key
// that is no character (Qt's codes for such keys, from 0x01000000 up: the
// function keys, Super, Menu, a modifier alone), which presses no mnemonic.
// Every letter read from a key, a key event's or a caption's mark, is read
// here, so that the two compare alike.
char32_t MnemonicLetter(int key);

// The letter `caption` marks with "&" (MnemonicLetter), or 0.
char32_t CaptionMnemonic(const QString& caption);

// The widget inside the workspace screen or dialog holding `focus` that
// takes Alt+`key` (a button or a captioned field), or null when it has
// none, `focus` sits in neither or the key is no letter. Where several mark
// the letter, buttons come first, and from one of them the letter goes on
// to the next. A main-menu title marking the same letter does not count:
// the screen's control wins. A page the screen hides takes no letter.
QWidget* ScreenMnemonicTarget(QWidget* focus, int key);

// Whether a page shown in the workspace screen or dialog holding `focus`
// has a tab that marks the key's letter; with `show`, that page comes
// forward. Alt and the letter bring it forward where no button or captioned
// field of the window takes the letter.
bool ShowPageMarking(QWidget* focus, int key, bool show);

// A lookup's search box and the list it fills: Up, Down, Page Up and Page
// Down typed in the box move the list's selection and give the list the
// keyboard, so that Enter then picks the row moved to. Enter in the box,
// while the box reads what the list was last filled for and a row is lit,
// takes that row as Enter on the list does; with another text it is the
// lookup's own Enter (a search). Every lookup dialog pairs its box and
// list through this.
void LetSearchBoxMoveList(QLineEdit* search, QAbstractItemView* list);

// A node of `tree` chosen by the user: `chosen` runs when a node is clicked,
// when the keyboard moves the tree's choice (arrows, Home, End, a letter)
// and when Enter or Space is pressed on the current node, so that what a
// click on a node does, its keys do too. A choice
// the program itself makes while the tree has not the keyboard, or the press
// of a click (whose click follows), does not run it. `context` ends the
// connection.
void OnNodeChosen(QTreeWidget* tree, QObject* context, std::function<void(QTreeWidgetItem*)> chosen);

// For a dialog with no cancel button, from its keyPressEvent: a plain Escape
// is taken and does nothing, where QDialog would reject the dialog. True
// when the key was that Escape.
bool TakePlainEscape(QKeyEvent& event);

}  // namespace veltrano

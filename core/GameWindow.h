#pragma once
// The layout of a game window, shared by the window that lays it out and by
// the level editors, which must know the smallest playfield every level is
// played on: a game window is never smaller than its minimum size, and its
// playfield follows the window's size.
//
//   +-window------------------------------------------+
//   |  PlayfieldOrigin                                 |
//   |   +-playfield----------------------------+       |
//   |   |                                      | 30    |
//   |   +--------------------------------------+       |
//   |                  60 above the buttons' row,      |
//   |   [Start] [Stop]               [Quit]   50 below |
//   +--------------------------------------------------+

#include <QPoint>
#include <QSize>
#include <algorithm>

namespace GameWindow {

inline constexpr int MinimumWidth = 800;
inline constexpr int MinimumHeight = 600;
// Where the playfield stands in the window, and the height of the buttons
// below it, as the window is built.
inline constexpr QPoint PlayfieldOrigin{16, 56};
inline constexpr int ButtonHeight = 30;

// The playfield of a window of `window` size, its top-left corner at
// `origin`, above buttons of `buttonHeight`: to 30 pixels from the right
// border and 60 pixels above the buttons.
constexpr QSize PlayfieldSize(QSize window, QPoint origin = PlayfieldOrigin,
                              int buttonHeight = ButtonHeight)
{
    return QSize(std::max(0, window.width() - origin.x() - 30),
                 std::max(0, window.height() - origin.y() - buttonHeight - 60));
}

// The playfield of the smallest game window: a level must be playable here.
inline constexpr QSize SmallestPlayfield = PlayfieldSize(QSize(MinimumWidth, MinimumHeight));

} // namespace GameWindow

#pragma once

// The icon of a mission file (the MIME type application/x-velkora-mission): a sheet of paper with a
// folded corner that carries the editor's shield, so that a file manager shows mission files as the
// editor's documents. Drawn as shapes at the size asked for, like the editor's own large icon.

#include <QImage>

namespace app {

// The icon theme's name of the mission file type's icon.
inline constexpr const char* kMissionDocumentIconName = "application-x-velkora-mission";

// The document icon as a square ARGB image of `size` pixels (16 and up) with a transparent background.
QImage DrawMissionDocumentIcon(int size);

}  // namespace app

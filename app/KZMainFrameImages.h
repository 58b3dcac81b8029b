#pragma once

#include <QImage>

// The toolbar images of this program, drawn at run time: a picture of the tool for the drawing
// tools, the desktop theme's icon where it has one for a standard command, and the command's
// initials for the rest.
namespace KZMainFrameImages {

inline constexpr int kImageSize = 24;

QImage ToolImage(int command);

} // namespace KZMainFrameImages

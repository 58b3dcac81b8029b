#pragma once

#include <QString>

// Opens a file or a page with the desktop. Only existing local files and http/https addresses
// are opened; anything else is refused, so no text from a drawing or a download can start a
// program through some other scheme.
namespace KZShellOpen {

// A local path, a file: URL, or an http/https address. False when refused or when the
// desktop could not open it.
bool Open(const QString &pathOrAddress);

} // namespace KZShellOpen

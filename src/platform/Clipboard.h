#pragma once

class QString;

namespace velmora::platform {

// Replaces the system clipboard's content with `text` as plain Unicode text, exactly as given
// (CR LF stays CR LF), marked as a secret so that clipboard history managers leave it out. The
// text stays on the clipboard until something else is copied.
void copySecretText(const QString &text);

} // namespace velmora::platform

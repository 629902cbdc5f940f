// Qt's own texts in Japanese, like every other text of the game: the
// entries of a text box's context menu, for one.
#pragma once

class QCoreApplication;

namespace kuorina {

// Installs Qt's Japanese translation on the application whatever the user's
// locale is, since the game speaks Japanese only. False when the translation
// is not installed; Qt then keeps its English texts.
bool installToolkitTranslation(QCoreApplication& application);

}  // namespace kuorina

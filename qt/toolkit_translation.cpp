// Loads Qt's Japanese translation from where the Qt installation keeps its
// translations (Debian's qt6-translations-l10n).
#include "toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace kuorina {

bool installToolkitTranslation(QCoreApplication& application) {
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the widgets' texts. The file is named outright rather
    // than found from the user's locale, which may be any.
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    translator->setParent(&application);
    return QCoreApplication::installTranslator(translator.release());
}

}  // namespace kuorina

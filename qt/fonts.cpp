// Stands proportional Japanese Gothic faces in for the design's face.
#include "fonts.h"

#include <QFontInfo>
#include <QStringList>

namespace kuorina {
namespace {

// Monapo first: its glyph widths follow the design face's, so captions such
// as "お手つき回数　　　　回" stay on one line. Wider faces follow.
const QStringList& substituteFaces() {
    static const QStringList faces{"Monapo", "Ume P Gothic", "IPAPGothic", "Noto Sans CJK JP"};
    return faces;
}

// Whether the design face or one of its substitutes is installed: each holds
// every character of the window's fixed texts.
bool japaneseFaceInstalled() {
    static const bool installed = [] {
        QFont font(designFaceName());
        font.setStyleStrategy(QFont::NoFontMerging);
        const QString family = QFontInfo(font).family();
        return family == designFaceName() || substituteFaces().contains(family);
    }();
    return installed;
}

}  // namespace

QString designFaceName() {
    return QString::fromUtf8(DESIGN_FACE.data(), static_cast<qsizetype>(DESIGN_FACE.size()));
}

void installFontSubstitutes() { QFont::insertSubstitutions(designFaceName(), substituteFaces()); }

QFont designFont(int pixelSize, bool bold, bool italic) {
    QFont font(designFaceName());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont captionFont(int pixelSize, bool bold, bool italic) {
    QFont font = designFont(pixelSize, bold, italic);
    // Each font that may merge in fallback faces asks fontconfig for them
    // when its engine is made, a large part of the start-up's work. A
    // Japanese face needs none for the fixed captions; without one, Qt must
    // find a face that has the characters.
    if (japaneseFaceInstalled()) font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace kuorina

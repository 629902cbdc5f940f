// Folds the box's text as NFKC before the shared number rules read it.
#include "number_box.h"

#include <string>

#include "number_text.h"

namespace kuorina {
namespace {

std::string foldedForReading(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC).toStdString();
}

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::optional<double> numberFromBoxText(const QString& text) { return numberFromText(foldedForReading(text)); }

QString boxTextSteppedUp(const QString& text) { return fromStd(stepNumberUp(foldedForReading(text))); }

QString boxTextSteppedDown(const QString& text) { return fromStd(stepNumberDown(foldedForReading(text))); }

}  // namespace kuorina

// A description change told to AT-SPI screen readers with the new text, as
// Qt's own bridge does not.
#pragma once

#include <QString>

class QAccessibleInterface;

namespace kuorina {

// Sends AT-SPI's description-changed event for `accessible`, carrying
// `description`, from the application's own connection to the
// accessibility bus. False when there is no such connection (no assistive
// technology, or a bridge that names it otherwise): the caller then lets
// Qt tell of the change its own way.
bool sendDescriptionChange(QAccessibleInterface& accessible, const QString& description);

}  // namespace kuorina

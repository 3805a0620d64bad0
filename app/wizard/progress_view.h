#pragma once

#include "core/creation_observer.h"

#include <QString>

namespace crk::wizard {

// What the window shows of a running creation. Called on the user-interface thread only.
class ProgressView {
public:
    virtual void startStep(CreationStep step, const QString& runningCaption) = 0;
    virtual void markStep(CreationStep step, bool succeeded) = 0;
    virtual void appendMemoLine(const QString& line) = 0;
    // Modal: returns when the user has closed the box.
    virtual void showError(const QString& message) = 0;
    virtual void setBusyCursor(bool busy) = 0;
    virtual void bringToFront() = 0;

protected:
    ~ProgressView() = default;
};

} // namespace crk::wizard

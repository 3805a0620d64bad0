#pragma once

#include "core/creation_observer.h"

#include <QWidget>
#include <array>

class QLabel;
class QPlainTextEdit;

namespace crk::wizard {

class PathLabel;

// The second page: one row per creation step with its status image, and the progress memo.
class ProgressPage final : public QWidget {
public:
    explicit ProgressPage(QWidget* parent);

    void setDictionaryPath(const QString& path);

    // The step's label is enabled and shows its running caption.
    void startStep(CreationStep step, const QString& runningCaption);
    // The step's image gets a copy of the success or the failure mark.
    void markStep(CreationStep step, bool succeeded);
    void appendMemoLine(const QString& line);

    // The memo; its textChanged signal tells the window that a line came.
    QPlainTextEdit* memo() const { return memo_; }

private:
    struct Row {
        QLabel* label;
        QLabel* image;
    };

    void buildHeader();
    void buildRows();
    void buildMemo();

    PathLabel* pathLabel_{nullptr};
    QLabel* successMark_{nullptr};
    QLabel* failureMark_{nullptr};
    std::array<Row, creationStepCount> rows_{};
    QPlainTextEdit* memo_{nullptr};
};

} // namespace crk::wizard

#pragma once

#include <QWidget>

namespace crk::wizard {

class PathLabel;

// The first page: names the dictionary that Next will create.
class WelcomePage final : public QWidget {
public:
    explicit WelcomePage(QWidget* parent);

    // The dictionary path shown in the path panel.
    void setDictionaryPath(const QString& path);
    // The left column, which holds the focus when the window opens.
    QWidget* watermark() const { return watermark_; }

private:
    void buildWatermark();
    void buildHeader();
    void buildIntroduction();

    QWidget* watermark_{nullptr};
    PathLabel* pathPanel_{nullptr};
};

} // namespace crk::wizard

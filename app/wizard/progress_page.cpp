/*
 * Shows how the creation is going: the dictionary's path, one row for each step, and a memo of
 * messages. The constructor builds everything at fixed coordinates, with step captions disabled
 * and row images empty. Later, startStep enables a row and changes its caption, markStep puts a
 * picture beside it, and appendMemoLine adds to the memo. Rows are found by the numeric value of
 * CreationStep.
 */
#include "wizard/progress_page.h"

#include "core/creation_texts.h"
#include "wizard/header_band.h"
#include "wizard/path_label.h"
#include "wizard/pictures.h"
#include "wizard/qt_text.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace crk::wizard {

namespace {

struct RowNames {
    const char* label;
    const char* image;
};

// Object names of the rows, in the order of the creation steps; rows stand 20 pixels apart.
constexpr std::array<RowNames, creationStepCount> rowNames{{
    {"LabelPopis_crDB", "img_crDB"},
    {"LabelPopis_Connect", "img_conn"},
    {"LabelPopis_crTables", "img_crTables"},
    {"LabelPopis_crFunc", "img_crFunc"},
    {"LabelPopis_crViews", "img_crViews"},
    {"LabelPopis_crSP", "img_crSP"},
    {"LabelPopis_crUsers", "img_crUsers"},
}};
constexpr int firstRowTop = 105;
constexpr int rowStep = 20;

// Makes a label with a place but no picture; callers set the pixmap, at once for the logo and
// marks, or in markStep for the rows.
QLabel* imageLabel(QWidget* parent, const char* name, QRect place) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

ProgressPage::ProgressPage(QWidget* parent) : QWidget(parent) {
    setObjectName("wzrdIntrPage1");
    setAutoFillBackground(true);
    buildHeader();
    buildRows();
    buildMemo();
}

void ProgressPage::buildHeader() {
    auto* header = new HeaderBand(QStringLiteral("Databáza obyvateľov"), true, this);
    header->setGeometry(0, 0, 593, 64);

    QLabel* logo = imageLabel(this, "img_DbLogo", {542, 11, 32, 32});
    logo->setPixmap(picture(Picture::ServerLogo, logo->size()));

    // The two marks that finished steps get copies of; never shown themselves.
    successMark_ = imageLabel(this, "img_OK", {536, 78, 16, 16});
    successMark_->setPixmap(picture(Picture::SuccessMark, successMark_->size()));
    // Hiding the label does not drop its pixmap, so markStep can still copy it.
    successMark_->hide();
    failureMark_ = imageLabel(this, "img_Error", {558, 78, 16, 16});
    failureMark_->setPixmap(picture(Picture::FailureMark, failureMark_->size()));
    failureMark_->hide();

    pathLabel_ = new PathLabel(Qt::AlignLeft | Qt::AlignVCenter, this);
    pathLabel_->setObjectName("LabelCesta");
    // The width of 522 leaves 16 pixels free at the right of a page 593 wide.
    pathLabel_->setGeometry(55, 80, 593 - 55 - 16, 18);
}

void ProgressPage::buildRows() {
    // The index doubles as a CreationStep and as an index into rowNames, so the enumeration must
    // count up from 0 in the order of that table.
    for (int i = 0; i < creationStepCount; ++i) {
        // The first row is at 105, the third at 145 and the seventh at 225.
        const int top = firstRowTop + i * rowStep;
        Row& row = rows_[static_cast<std::size_t>(i)];
        row.label = new QLabel(toQString(texts::stepCaption(static_cast<CreationStep>(i))), this);
        row.label->setObjectName(rowNames[static_cast<std::size_t>(i)].label);
        row.label->move(55, top);
        row.label->adjustSize();
        // A disabled label is drawn greyed, which marks the step as not started until startStep
        // enables it.
        row.label->setEnabled(false);
        row.image = imageLabel(this, rowNames[static_cast<std::size_t>(i)].image, {520, top, 16, 16});
    }
}

void ProgressPage::buildMemo() {
    // The panel keeps the memo out of the user's reach: nobody can type into it or give it focus.
    auto* panel = new QWidget(this);
    panel->setObjectName("PanelPodMemo");
    panel->setGeometry(40, 264, 513, 60);
    panel->setFocusPolicy(Qt::NoFocus);
    // Given the panel as parent, the layout installs itself there and keeps the memo filling it.
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    memo_ = new QPlainTextEdit(panel);
    memo_->setObjectName("MemoPriebeh");
    memo_->setReadOnly(true);
    // Read-only alone would still let the user select and copy text with the mouse.
    memo_->setTextInteractionFlags(Qt::NoTextInteraction);
    memo_->setFocusPolicy(Qt::NoFocus);
    memo_->setContextMenuPolicy(Qt::NoContextMenu);
    // The cursor belongs to the viewport, the child widget that lies under the mouse, so setting
    // it on the memo would not replace the text cursor.
    memo_->viewport()->setCursor(Qt::ArrowCursor);
    // The memo borrows the tooltip colours of the current palette for its background and text.
    QPalette tooltip = memo_->palette();
    tooltip.setColor(QPalette::Base, tooltip.color(QPalette::ToolTipBase));
    tooltip.setColor(QPalette::Text, tooltip.color(QPalette::ToolTipText));
    memo_->setPalette(tooltip);
    layout->addWidget(memo_);
    memo_->clear();
}

void ProgressPage::setDictionaryPath(const QString& path) {
    pathLabel_->setText(QStringLiteral("Databáza: ") + path);
}

void ProgressPage::startStep(CreationStep step, const QString& runningCaption) {
    QLabel* label = rows_[static_cast<std::size_t>(step)].label;
    label->setEnabled(true);
    label->setText(runningCaption);
    // The row has no layout, so a longer running caption would be cut off at the old width.
    label->adjustSize();
}

// The images are created with the rows, so marking a step again simply replaces its picture.
void ProgressPage::markStep(CreationStep step, bool succeeded) {
    rows_[static_cast<std::size_t>(step)].image->setPixmap(
        (succeeded ? successMark_ : failureMark_)->pixmap());
}

void ProgressPage::appendMemoLine(const QString& line) {
    memo_->appendPlainText(line);
}

} // namespace crk::wizard

/*
 * Lays out the wizard's first page at fixed pixel positions, without Qt layouts. The constructor
 * makes the page white and then adds the picture column, the header and the text panel. Qt draws
 * later siblings above earlier ones, so where pieces overlap, the order in which they are created
 * decides what is seen. The path text is filled in afterwards through setDictionaryPath.
 */
#include "wizard/welcome_page.h"

#include "wizard/fonts.h"
#include "wizard/header_band.h"
#include "wizard/path_label.h"
#include "wizard/pictures.h"

#include <QLabel>

namespace crk::wizard {

namespace {

QLabel* pictureLabel(QWidget* parent, const char* name, Picture which, QRect place) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    // The picture is requested at the label's own size, so the place rectangle alone sets how
    // large it appears.
    label->setPixmap(picture(which, place.size()));
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QLabel* textLabel(QWidget* parent, const char* name, const QString& text, QPoint at, QSize wrapSize = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    // The default QSize is -1 by -1 and so not valid: a label without a wrap size stays on one
    // line and shrinks or grows to its text. With a size given, the text wraps inside that fixed
    // box.
    if (wrapSize.isValid()) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->resize(wrapSize);
    } else {
        label->adjustSize();
    }
    return label;
}

} // namespace

WelcomePage::WelcomePage(QWidget* parent) : QWidget(parent) {
    setObjectName("wzrdWelcomePage1");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    buildWatermark();
    buildHeader();
    buildIntroduction();
}

void WelcomePage::setDictionaryPath(const QString& path) {
    // The constructor has already built pathPanel_, so this may be called on any finished page.
    pathPanel_->setText(path);
}

void WelcomePage::buildWatermark() {
    watermark_ = new QWidget(this);
    watermark_->setObjectName("frWizardWatermark1");
    watermark_->setGeometry(0, 0, 164, 360);
    watermark_->setFocusPolicy(Qt::StrongFocus);
    const int tileTops[] = {88, 137, 184, 239, 288, 302};
    // The tiles are 57 high and overlap: the first covers rows 88 to 144 and the second starts at
    // 137. The logo and the cabinet come after the loop so that they lie on top of the tiles.
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "ImgSivePoz" + QByteArray::number(i + 1);
        pictureLabel(watermark_, name.constData(), Picture::GreyTile, {0, tileTops[i], 164, 57});
    }
    pictureLabel(watermark_, "ImgVexaLogo", Picture::Logo, {0, 0, 164, 92});
    pictureLabel(watermark_, "img1", Picture::FilingCabinet, {25, 200, 128, 128});
}

void WelcomePage::buildHeader() {
    auto* header = new HeaderBand(QStringLiteral("Vytvorenie prázdnej databázy"), false, this);
    // The band starts where the left column ends, at 164, and runs to the window's right edge at
    // 593.
    header->setGeometry(164, 0, 593 - 164, 60);

    auto* village = new QWidget(this);
    village->setObjectName("frWizardDedina");
    village->setGeometry(483, 5, 110, 79);
    pictureLabel(village, "ImgDedina", Picture::Village, {7, 3, 96, 73});

    auto* band = new QWidget(this);
    band->setObjectName("frWizardModraCiara1");
    band->setGeometry(164, 60, 322, 29);
    // Each piece starts one pixel before the previous one ends (0 + 105 against 104, 104 + 105
    // against 208), which leaves no gap between them.
    pictureLabel(band, "ImgModry1", Picture::BlueBand, {0, 2, 105, 22});
    pictureLabel(band, "ImgModry2", Picture::BlueBand, {104, 2, 105, 22});
    pictureLabel(band, "ImgModryDoBiela", Picture::BlueBandFade, {208, 2, 105, 22});
}

void WelcomePage::buildIntroduction() {
    auto* panel = new QFrame(this);
    panel->setObjectName("PanelPodUvod");
    panel->setGeometry(168, 88, 420, 267);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette face = panel->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button)); // button face, on the white page
    panel->setPalette(face);

    auto* title =
        textLabel(panel, "LabelUvod", QStringLiteral("Vytvorenie databázy obyvateľov VEXA - Pelta !"),
                  {16, 20}, {385, 27});
    // The label already has its fixed wrap size, so changing the font here does not resize it.
    title->setFont(wizardFont(bodyPixelSize, true));
    textLabel(
        panel, "LabelPopis1",
        QStringLiteral("     Databáza obyvateľov na predvolenej adrese pre aktuálny kód obce a verziu "
                       "programu neexistuje. Kliknutím na tlačidlo \"Ďalej>\" program vytvorí databázu:"),
        {16, 49}, {377, 56});

    pathPanel_ = new PathLabel(Qt::AlignCenter, panel);
    pathPanel_->setObjectName("PanelCesta");
    // The panel covers rows 100 to 140 and overlaps the text above, which reaches row 104, and the
    // text below, which starts at 139.
    pathPanel_->setGeometry(16, 100, 385, 41);

    textLabel(panel, "LabelPopis3",
              QStringLiteral(
                  "     V prípade, že novú databázu vytvoriť nechcete, kliknite na tlačidlo \"Prerušiť\". "),
              {16, 139}, {377, 45});
    textLabel(panel, "LabelUvodTextDalej", QStringLiteral("Pre pokračovanie kliknite na tlačidlo \"Ďalej>\""),
              {16, 195});
    textLabel(panel, "LabelUvodtextPrerusit",
              QStringLiteral("Ak nechcete pokračovať, kliknite na \"Prerušiť\""), {16, 230});
}

} // namespace crk::wizard

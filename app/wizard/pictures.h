#pragma once

#include <QPixmap>
#include <QSize>

namespace crk::wizard {

// The window's pictures, drawn as SVG in resources/pictures.
enum class Picture {
    Logo,          // the product logo, top of the welcome page's left column
    GreyTile,      // one tile of the grey left column
    FilingCabinet, // the filing cabinet over the grey column
    Village,       // the village in the welcome page's corner
    BlueBand,      // a piece of the blue band under the welcome header
    BlueBandFade,  // its end, fading to white
    ServerLogo,    // the database server's icon on the progress page
    SuccessMark,   // a red check mark
    FailureMark,   // a yellow warning triangle
};

// The picture rendered at the given size (in device-independent pixels), transparent around it.
QPixmap picture(Picture which, QSize size);

} // namespace crk::wizard

#pragma once
// TCPFORM (form CPMENU, caption "Halvorne Custom Programs Menu"): the window
// of the lender's custom programs. A picture fills it, stretched and
// centred: the file that [Omblet] picture of the installation's loans.ini
// names (relative to the installation folder; unset: no picture). Its menu
// bar holds one item, HalvorneCustomProgramsMenu, with no sub-items and no
// command yet. Closing the window disconnects dbLOANS, whose after-disconnect
// event ends the program.
#include "platform/forms/MainWindow.h"

class TdmLOANS;

namespace forms {
class Image;
class MenuItem;
}

namespace omblet {

class TCPFORM : public forms::MainWindow {
    Q_OBJECT
public:
    TCPFORM(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);

    forms::Image* imPicture = nullptr;
    forms::MenuItem* HalvorneCustomProgramsMenu = nullptr;

    // The picture file the installation names, empty when none.
    static QString PictureFile(const QString& installationFolder);

    // Does nothing: the window has nothing to prepare.
    void FormCreate();
    void FormClose(forms::CloseAction& action);

private:
    TdmLOANS& dm_;
};

} // namespace omblet

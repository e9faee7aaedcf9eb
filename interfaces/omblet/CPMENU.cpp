/*
 * Builds a window from a one-item menu bar and a picture whose file name is read from loans.ini.
 * Closing the window does not end the program itself: FormClose closes dbLOANS, and the end
 * follows from that disconnect.
 */
#include "interfaces/omblet/CPMENU.h"

#include "platform/forms/AlignLayout.h"
#include "platform/forms/Application.h"
#include "platform/forms/Image.h"
#include "platform/forms/MenuItem.h"
#include "shared/LoanData.h"

#include <QDir>
#include <QMenuBar>
#include <QSettings>

namespace omblet {

TCPFORM::TCPFORM(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : forms::MainWindow(app, parent, QStringLiteral("CPMENU")), dm_(dm)
{
    SetCaption(QStringLiteral("Halvorne Custom Programs Menu"));
    resize(640, 480);
    menuBar()->setObjectName(QStringLiteral("mmMainMenu"));
    // An item of the bar itself, not a menu: it opens nothing and runs nothing.
    HalvorneCustomProgramsMenu = new forms::MenuItem(menuBar(), QStringLiteral("HalvorneCustomProgramsMenu"),
                                                     QStringLiteral("Halvorne Custom Programs Menu"));
    menuBar()->addAction(HalvorneCustomProgramsMenu);
    imPicture = new forms::Image(Client(), QStringLiteral("imPicture"));
    imPicture->SetStretch(true);
    imPicture->setAlignment(Qt::AlignCenter);
    forms::SetAlign(imPicture, forms::Align::Client);
    // PictureFile only forms a path and does not check that the file exists; with a missing file
    // the window opens without a picture.
    if (const QString file = PictureFile(app.InstallationFolder); !file.isEmpty())
        imPicture->LoadFromFile(file);
    OnCreate = [this] { FormCreate(); };
    OnClose = [this](forms::CloseAction& action) { FormClose(action); };
}

QString TCPFORM::PictureFile(const QString& installationFolder)
{
    QSettings settings(QDir(installationFolder).filePath(QStringLiteral("loans.ini")), QSettings::IniFormat);
    const QString name = settings.value(QStringLiteral("Omblet/picture")).toString().trimmed();
    // An empty name must be caught here, because filePath would turn it into the folder's own
    // path. An absolute name is returned as it stands.
    return name.isEmpty() ? QString() : QDir(installationFolder).filePath(name);
}

void TCPFORM::FormCreate() {}

void TCPFORM::FormClose(forms::CloseAction&)
{
    // Its after-disconnect event ends the program.
    dm_.dbLOANS.Close();
}

} // namespace omblet

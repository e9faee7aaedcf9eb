#pragma once
// TfmBVEMAIL1 ("Email Customer Statement"): Brevanta's hand-off of the
// current loan's statement to the e-mail program. It does its whole work
// while it is created and is freed at once: the request file is written
// anew with one type "1" line for SelectedLoan and the statement period,
// and the e-mail program is started in the installation folder without
// being waited for. (service's form of the same name hands over a batch.)
#include "platform/forms/Form.h"

struct MainVariables;
namespace shell { class Launcher; }

namespace brevanta {

class TfmBVEMAIL1 : public forms::Form {
    Q_OBJECT
public:
    TfmBVEMAIL1(forms::Application& app, MainVariables& vars, shell::Launcher& launcher, QWidget* parent = nullptr);
    void FormCreate();

private:
    MainVariables& vars_;
    shell::Launcher& launcher_;
};

} // namespace brevanta

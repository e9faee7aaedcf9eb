#pragma once
// What a modal form or a message box ended with. Buttons carry one of these;
// ShowModal and ShowMessageBox return it.

namespace forms {

enum ModalResult : int {
    mrNone = 0,  // still open: a button without a result, or a refused close
    mrOk,
    mrCancel,
    mrAbort,
    mrRetry,
    mrIgnore,
    mrYes,
    mrNo,
    mrClose,
};

} // namespace forms

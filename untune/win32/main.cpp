// untune on Windows: dialog 200, then the steps of OK.
#include <windows.h>

#include "untune/dialog_texts.h"
#include "untune/uninstaller.h"
#include "untune/win32/resource.h"
#include "untune/win32/win32_platform.h"

namespace {

// Run keeps the platform and the uninstaller together so the dialog procedure reaches both through
// one pointer. The platform is declared first, so it is built before the uninstaller that holds a
// reference to it.
struct Run {
    untune::Win32Platform platform{untune::Win32Platform::gather()};
    untune::Uninstaller uninstaller{platform, std::string(untune::kDefaultTarget)};
};

INT_PTR CALLBACK dialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Until WM_INITDIALOG stores the pointer, the user data reads as zero, so any earlier message
    // sees a null run and falls through to FALSE.
    auto* run = reinterpret_cast<Run*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
        case WM_INITDIALOG: {
            run = reinterpret_cast<Run*>(lParam);
            SetWindowLongPtrA(dlg, DWLP_USER, lParam);
            run->platform.setWindow(dlg);
            SendDlgItemMessageA(dlg, IDC_TARGET, EM_LIMITTEXT, MAX_PATH - 1, 0);
            run->uninstaller.initDialog();
            RECT r;
            GetWindowRect(dlg, &r);
            const int w = r.right - r.left, h = r.bottom - r.top;
            // The dialog is centred across the screen and placed a third of the leftover height
            // from the top: a 300-pixel-high dialog on a 900-pixel screen goes to y = 200.
            const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
            const int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 3;
            SetWindowPos(dlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            return TRUE;
        }
        case WM_COMMAND:
            if (!run) break;
            if (LOWORD(wParam) == IDOK) {
                // The result is not needed here, because a false result just leaves the dialog
                // open for another try.
                run->uninstaller.ok();
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                run->uninstaller.cancel();
                return TRUE;
            }
            break;
        default:
            break;
    }
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    Run run;
    // DialogBoxParamA runs the modal loop until endDialog is called, and &run reaches dialogProc
    // as the lParam of WM_INITDIALOG.
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_UNTUNE), nullptr, dialogProc,
                    reinterpret_cast<LPARAM>(&run));
    return 0;
}

#pragma once

#include "files/FileDialog.h"
#include "model/Entry.h"
#include "model/EntryPresenter.h"

// The logic of the File menu's lotto commands, on the entry its presenter shows.
// Cancelled dialogs and files that cannot be opened change nothing and say
// nothing. Only regular files are read and written: a folder, FIFO, device or
// socket chosen in either dialog throws PlatformError naming the path and its
// kind, without being opened, and changes nothing. A save that fails throws
// PlatformError with the path and the system's reason and stores no saved setup.
class FileCommands
{
public:
    FileCommands(EntryPresenter& presenter, FileDialog& openDialog, FileDialog& saveDialog);

    void openLotto();    // Open Lotto
    void closeCurrent(); // Close Current
    void save();         // Save Lotto/Setup
    void saveAs();       // Save above As...

private:
    // Writes the lotto file and then the saved setup.
    void saveLotto(const std::string& path);

    EntryPresenter& m_presenter;
    Entry& m_entry;
    FileDialog& m_openDialog;
    FileDialog& m_saveDialog;
};

#pragma once

#include "files/FileDialog.h"
#include "model/Entry.h"
#include "model/GridView.h"

// The logic of the File menu's lotto commands, on the entry and its view.
// Cancelled dialogs and unreadable files change nothing and say nothing; a save
// that fails throws PlatformError with the path and the system's reason and
// stores no saved setup.
class FileCommands
{
public:
    FileCommands(Entry& entry, GridView& view, FileDialog& openDialog, FileDialog& saveDialog);

    void openLotto();    // Open Lotto
    void closeCurrent(); // Close Current
    void save();         // Save Lotto/Setup
    void saveAs();       // Save above As...

private:
    // Writes the lotto file and then the saved setup.
    void saveLotto(const std::string& path);

    Entry& m_entry;
    GridView& m_view;
    FileDialog& m_openDialog;
    FileDialog& m_saveDialog;
};

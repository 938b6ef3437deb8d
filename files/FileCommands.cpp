#include "files/FileCommands.h"

FileCommands::FileCommands(Entry& entry, GridView& view, FileDialog& openDialog,
                           FileDialog& saveDialog)
    : m_entry(entry), m_view(view), m_openDialog(openDialog), m_saveDialog(saveDialog)
{
}
void FileCommands::openLotto() {}
void FileCommands::closeCurrent() { m_entry.closeCurrent(m_view); }
void FileCommands::save() {}
void FileCommands::saveAs() {}
void FileCommands::saveLotto(const std::string&) {}

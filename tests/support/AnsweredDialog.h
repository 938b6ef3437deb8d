#pragma once

#include "files/FileDialog.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

// A file dialog answered from code: each execute() takes the next answer. Like
// the real dialog it remembers the name it returned last; it records the name
// it showed each time. Without an answer left it acts as if cancelled.
class AnsweredDialog : public FileDialog
{
public:
    // name: the name the dialog holds before it is first shown, as the form has it.
    explicit AnsweredDialog(std::string name = "*.lot") : m_name(std::move(name)) {}

    void confirm(std::string name) { m_answers.push_back({true, std::move(name)}); }
    void cancel() { m_answers.push_back({false, {}}); }

    bool execute() override
    {
        m_shown.push_back(m_name);
        if (m_answers.empty())
            return false;
        const auto [confirmed, name] = m_answers.front();
        m_answers.pop_front();
        if (confirmed)
            m_name = name;
        return confirmed;
    }
    std::string fileName() const override { return m_name; }
    void setFileName(const std::string& name) override { m_name = name; }

    // The names shown, one per execute().
    const std::vector<std::string>& shown() const { return m_shown; }

private:
    std::string m_name;
    std::deque<std::pair<bool, std::string>> m_answers;
    std::vector<std::string> m_shown;
};

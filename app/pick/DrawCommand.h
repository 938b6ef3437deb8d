#pragma once

#include "app/pick/OutputOptions.h"
#include "app/pick/PickCommand.h"
#include "model/SetupValue.h"
#include "model/Template.h"

#include <array>
#include <cstdint>
#include <optional>

// zorvex-pick draw: draws every game of an entry from the saved setup (read
// only) or the start values, a template and the value options over it.
class DrawCommand : public PickCommand
{
public:
    QString name() const override;
    std::string synopsis() const override;
    std::string description() const override;
    void addOptions(QCommandLineParser& parser) override;
    std::string take(const QCommandLineParser& parser, const QStringList& arguments) override;
    int run() override;

private:
    std::optional<Template::Id> m_template;
    std::array<std::optional<std::int32_t>, SetupValues.size()> m_values;
    std::optional<std::uint32_t> m_seed;
    std::optional<std::string> m_date;
    OutputOptions m_output{OutputOptions::File::Offered};
};

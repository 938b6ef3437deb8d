#include "app/pick/PickCommands.h"

#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The arguments as bytes, before Qt sees them: a date text is taken as given.
    const std::vector<std::string> args(argv + 1, argv + argc);

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Belvane_Works");
    QCoreApplication::setApplicationName("Zorvex");

    return PickCommands::run(args, std::cout, std::cerr);
}

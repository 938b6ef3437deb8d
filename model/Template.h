#pragma once

#include <string>

// A built-in lottery template: sets four of the five setup values at once.
struct Template
{
    enum Id
    {
        PowerBall,
        Tattslotto
    };

    Id id;
    int DrawsPerGame;
    int IndependentDraws;
    int NumberRange;
    int SupplementaryNumbers;
    const char* TemplateName;

    static const Template& get(Id id);
};

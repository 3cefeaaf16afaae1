#pragma once

#include <QStringList>

// The large demo salon's 54 services, dogs' in four sizes then cats', as its
// lists show them: by code ("CCG") or by description ("Coupe complète,
// grand chien"). The first 48 are the dogs'.
inline QStringList largeSalonServices(bool descriptions)
{
    struct Service
    {
        const char *code;
        const char *description;
    };
    const Service dogs[] = {
        {"BS", "Bain et séchage"},  {"BC", "Bain et coupe"},       {"CC", "Coupe complète"},
        {"TO", "Tonte"},            {"DM", "Démêlage"},            {"EP", "Épilation"},
        {"CH", "Coupe hygiénique"}, {"BT", "Bain thérapeutique"},  {"TP", "Toilettage de chiot"},
        {"CN", "Coupe nounours"},   {"SP", "Soin spa"},            {"EN", "Entretien"},
    };
    const char *const sizes[] = {"P", "M", "G", "X"};
    const char *const sizeNames[] = {"petit", "moyen", "grand", "géant"};
    const Service cats[] = {
        {"TC", "Toilettage chat"}, {"BCH", "Bain chat"},     {"TCH", "Tonte chat"},
        {"DCH", "Démêlage chat"},  {"HCH", "Coupe hygiénique chat"}, {"LCH", "Coupe lion"},
    };
    QStringList labels;
    for (const Service &dog : dogs) {
        for (int size = 0; size < 4; ++size)
            labels << (descriptions ? QString::fromUtf8(dog.description) + QStringLiteral(", ")
                                          + QString::fromUtf8(sizeNames[size]) + QStringLiteral(" chien")
                                    : QString::fromUtf8(dog.code) + QString::fromUtf8(sizes[size]));
    }
    for (const Service &cat : cats)
        labels << QString::fromUtf8(descriptions ? cat.description : cat.code);
    return labels;
}

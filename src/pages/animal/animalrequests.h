#pragma once

#include "model/animalInfo.h"
#include "model/raceInfo.h"
#include "net/formencoding.h"
#include "net/webreply.h"
#include "pages/animal/animalrules.h"

#include <QList>
#include <QString>

#include <optional>

// The animal page's requests: the fields of each, in the order the service
// reads them, and how their replies are read.

inline const QString kGetAnimalByIdEndpoint = QStringLiteral("getAnimalById_V2.php");
inline const QString kGetRaceEndpoint = QStringLiteral("getRace.php");
inline const QString kUpdateAnimalEndpoint = QStringLiteral("updateAnimal_V4.php");

FormFields getAnimalByIdFields(const QString &license, const QString &idAnimal);
FormFields getRaceFields(const QString &license);

// The animal's record: nothing when the load failed (no reply, a status
// other than 200, a body that is no list of records); an empty list when
// the service has no such animal.
std::optional<QList<AnimalInfo>> readAnimalReply(const WebReply &reply);
// The breed list, read whatever the status; nothing when unreadable.
std::optional<QList<RaceInfo>> readRaceListReply(const WebReply &reply);

// The pictures' bare file names, posted as they are.
struct AnimalPictures
{
    QString image1;
    QString image2;
};

// The 18 fields of the save. `form.race` is the validated breed text.
FormFields updateAnimalFields(const QString &license, const QString &idAnimal, const QString &idClient,
                              const AnimalForm &form, const QList<RaceInfo> &races,
                              const AnimalPictures &pictures);

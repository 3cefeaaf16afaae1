#pragma once

#include "model/paramAppInfo.h"
#include "net/formencoding.h"
#include "net/webreply.h"
#include "pages/settings/paramapprules.h"

#include <optional>

// The salon settings page's requests, fields in the order the service reads
// them. The page loads the settings with the main screen's "getParam_V10.php"
// and "license" alone.

inline const QString kUpdateParamEndpoint = QStringLiteral("updateParam_V8.php");

// The salon's settings: the first record of the reply, whatever its status.
// Nothing when no reply came, or the text is not a JSON array of records, or
// the array is empty: the page then has nothing it may save over.
std::optional<ParamAppInfo> readParamAppReply(const WebReply &reply);

// The 36 fields of the save: "license", then the 35 texts as the fields hold
// them (nothing trimmed, checked or converted back). Three are posted under
// another key than the one they were loaded from: hreOuverture as
// "heureOuverture", hreFermeture as "heureFermeture", rdvCondition as
// "msgCondition".
FormFields updateParamFields(const QString &license, const ParamAppValues &values);

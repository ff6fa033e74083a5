#pragma once
// Native alerts and the URL opener.
#include "engine/NativeAlerts.h"
#include "engine/UrlOpener.h"

/*
 * Sets the fill of an Image on the same object once per frame, from elapsed time or from the
 * download progress that others write into currentDownloadProgress. A separate repeating call
 * compares that progress with its value at the previous check and broadcasts a cancel when it
 * stalls. Enabling starts the listener and the check, and disabling ends both.
 */
#include "content/ABProgressBarScript.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

using engine::Log;

namespace {
const std::string kProgressReset = "ProgressReset";
}

// Finds the Image on first use and keeps the pointer. A failed search is not remembered, so the
// next call searches again.
engine::Image* ABProgressBarScript::image() {
    if (!imageComp) imageComp = gameObject()->getComponent<engine::Image>();
    return imageComp;
}

// Reads the kept pointer without searching, so it gives 0 until start() or image() has found the
// Image.
float ABProgressBarScript::fill() const { return imageComp ? imageComp->fillAmount : 0.0f; }

void ABProgressBarScript::start() {
    rectComponent = gameObject()->getComponent<engine::RectTransform>();
    imageComp = gameObject()->getComponent<engine::Image>();
    if (!imageComp) {
        Log::error("progress bar " + gameObject()->path() + ": the object has no Image to fill");
        return;
    }
    imageComp->fillAmount = 0;
}

void ABProgressBarScript::onEnable() {
    auto& m = engine::Engine::current().messenger();
    m.markPermanent(kProgressReset);
    if (!resetListener_)
        resetListener_ =
            m.addListener<std::string>(kProgressReset, [this](std::string s) { onProgressReset(s); });
    // Ends a check that may still be running, so that enabling twice does not leave two of them.
    stopCheck();
    checkCall_ = invokeRepeating([this] { checkProgress(); }, firstCheckDelay, checkInterval);
}

void ABProgressBarScript::onDisable() {
    resetListener_.reset();
    stopCheck();
}

void ABProgressBarScript::stopCheck() {
    if (checkCall_) cancelInvoke(checkCall_);
    // Zero means that no check is running, which makes a second stopCheck() harmless.
    checkCall_ = 0;
}

void ABProgressBarScript::update() {
    engine::Image* img = image();
    if (!img) return;
    float value = img->fillAmount;
    if (value < 0.8f) {
        value = std::clamp(value + engine::Time::deltaTime() * speed, 0.0f, 1.0f);
    } else if (value > 0.8f && value < 1.0f) {
        // Each band of progress has one fixed fill: 0.55 lies between 0.5 and 0.6 and gives 0.88.
        // Progress of 0.2 or less matches no band and leaves the fill as it is.
        const float p = currentDownloadProgress;
        if (p > 0.2f && p < 0.3f)
            value = 0.82f;
        else if (p > 0.3f && p < 0.4f)
            value = 0.84f;
        else if (p > 0.4f && p < 0.5f)
            value = 0.86f;
        else if (p > 0.5f && p < 0.6f)
            value = 0.88f;
        else if (p > 0.6f && p < 0.7f)
            value = 0.90f;
        else if (p > 0.7f && p < 0.8f)
            value = 0.92f;
        else if (p > 0.8f && p < 0.9f)
            value = 0.96f;
        else if (p > 0.9f)
            value = 1.0f;
    }
    img->fillAmount = value;
}

void ABProgressBarScript::onProgressReset(const std::string& /*s*/) {
    Log::info("RESET PROGRESS");
    // After a reset the stall check stays off until the component is enabled again.
    stopCheck();
    if (engine::Image* img = image()) img->fillAmount = 0;
}

void ABProgressBarScript::checkProgress() {
    const float p = currentDownloadProgress;
    Log::info("CURRENT DOWNLOAD PROGRESS" + std::to_string(p) + " " + std::to_string(tempDownloadProgress));
    // The comparison is exact: 0.4 at two checks in a row counts as a stall, 0.4 followed by 0.41
    // does not.
    if (p == tempDownloadProgress && p != -1.0f && p != 1.0f && p != 0.0f) {
        Log::info("CURRENT DOWNLOAD PROGRESS INSIDE" + std::to_string(p));
        auto& m = engine::Engine::current().messenger();
        m.broadcast("CancelDownload", std::string("yes"));
        m.broadcast("NoInternet");
    }
    tempDownloadProgress = p;
}

void ABProgressBarScript::describe(engine::TypeBuilder<ABProgressBarScript>& t) {
    t.name("ABProgressBarScript")
        .field("speed", &ABProgressBarScript::speed)
        .field("currentDownloadProgress", &ABProgressBarScript::currentDownloadProgress)
        .field("storyNumber", &ABProgressBarScript::storyNumber);
}

static const engine::TypeRegistrar<ABProgressBarScript> registrar;

}  // namespace content

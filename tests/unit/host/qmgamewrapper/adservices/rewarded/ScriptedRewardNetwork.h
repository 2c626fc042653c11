/*
 * Stands in for a rewarded ad network whose answers and outcomes a test controls. The manager asks
 * it for readiness and tells it to show; the test then reports success or failure, which goes back
 * through the host's reward manager slot with the request id kept from the show.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/AdNetworkBase.h"
#include "host/qmgamewrapper/adservices/IRewardAdManager.h"

namespace qmgamewrapper::adservices::rewarded {

/// A rewarded network whose readiness a test sets. It keeps the request of each show, and the
/// test reports outcomes on its behalf.
class ScriptedRewardNetwork : public AdNetworkBase {
public:
    explicit ScriptedRewardNetwork(std::string name, bool ready = true, bool ownUI = false)
        : AdNetworkBase(std::move(name)), ready(ready), ownUI(ownUI) {}

    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override {
        // Counts each query, scripted or not. With `answers` {false, true} and `ready` true, three
        // queries give false, true and then true from `ready`.
        ++asked;
        if (answers.empty())
            return ready;
        const bool next = answers.front();
        answers.erase(answers.begin());
        return next;
    }
    bool includesRewardUI() override { return ownUI; }
    void showRewardedVideo(RewardRequestId request) override { shows.push_back(request); }
    void pause() override { ++paused; }
    void resume() override { ++resumed; }

    // The slot must hold a manager. Passing an id lets a test report an older request; without one
    // the latest show is meant, or 0 when nothing was shown.
    void succeed(std::optional<RewardRequestId> request = std::nullopt) {
        QMGameWrapper::rewardAdManager->videoSuccess(*this, request.value_or(lastShow()));
    }
    void fail(std::optional<RewardRequestId> request = std::nullopt) {
        QMGameWrapper::rewardAdManager->videoFail(*this, request.value_or(lastShow()));
    }
    RewardRequestId lastShow() const { return shows.empty() ? 0 : shows.back(); }

    bool ready;
    bool ownUI;
    /// Answers given before `ready` is used, first first.
    std::vector<bool> answers;
    std::vector<RewardRequestId> shows;
    int asked = 0, paused = 0, resumed = 0;

protected:
    void registerWithManagers() override { includeInRewardManager(); }
};

}  // namespace qmgamewrapper::adservices::rewarded

/*
 * Channels and senders are static, so a request can be made or heard without a SceneEvents
 * instance; the component base lets scene data name the type.
 */
#pragma once
// Scene requests: which scene to go to next.
#include "core/channel.h"
#include "platform/engine/component.h"

class SceneEvents : public Platform::Component {
public:
    using Channel = TorvikGame::Channel<>;

    static Channel OnLoadLevels;
    static Channel OnLoadGarage;
    static Channel OnLoadCity;
    static Channel OnAllowSceneActivation;

    static void SendLoadLevels();
    static void SendLoadGarage();
    static void SendLoadCity();
    static void SendAllowSceneActivation();
};

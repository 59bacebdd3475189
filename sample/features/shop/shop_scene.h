#pragma once
/// The shop's scene parts: the shop menu's list, the home screen's two buy
/// buttons, the post-shop card's content and the sandbox's confirm sheet.
#include "engine/scene/scene_builder.h"

namespace SampleGame::Scripts::SampleShop {

/// The shop menu's title and its list ("Splash/ShopList") under `root`.
void BuildShopMenuContent(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// "Buy 50" ("SplashMenu/BuyDiamondsButton") and "No ads" ("SplashMenu/StopAdsButton") at the home screen's right.
void BuildShopHomeButtons(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// The post-shop offer's reward label and video button in its card ("Popup/PostShop").
void BuildPostShopCard(engine::scene::SceneBuilder& b, engine::scene::GameObject& card);
/// The sandbox's confirm sheet ("SandboxStore/Dialog"), on a canvas of its own over the popups.
void BuildSandboxDialog(engine::scene::SceneBuilder& b);

}  // namespace SampleGame::Scripts::SampleShop

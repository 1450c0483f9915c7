#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

class QuestManager;

// A rat the cat kills with a paw strike: the strike opens a one-second window in which the
// player's entry into the rat's trigger volume kills it, and the kill counts one "Pass".
class RatControl : public Component {
    WL_COMPONENT(RatControl)
public:
    AssetRef<AudioClip> clip;    // the strike sound
    Ref<GameObject> GameMangr;   // carries the level controller
    Ref<Animator> anim;          // gets "attack" when a strike starts
    Ref<GameObject> RatDeath;    // death effect template, with an audio source
    bool attack = false;         // a strike window is open

private:
    bool AllowAttack = true;  // no strike is running
    int a = 0;                // kills registered on this rat

public:
    template <class V>
    void visit(V& v) { FIELD(clip); FIELD(GameMangr); FIELD(anim); FIELD(RatDeath); FIELD(attack); }
    template <class M>
    static void methods(M& m) { METHOD(CatPnch); }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    // Starts a paw strike unless one is running.
    void CatPnch();

    int kills() const { return a; }

private:
    Routine strikeWindow();
    void hideBody();
    QuestManager& levelController() const;
};

}  // namespace wl

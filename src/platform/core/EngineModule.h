#pragma once
// An engine service that takes part in the frame (input, physics, network, simulated SDKs).
// Modules register once per process and are called in registration order at each stage.

namespace wl {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void beginFrame() {}              // stage 1: input
    virtual void beforeFixedStep() {}         // stage 2, before FixedUpdate of each step
    virtual void fixedStep(float) {}          // stage 2, after FixedUpdate: the simulation step
    virtual void dispatchCallbacks() {}       // stage 4: SDK callbacks that are due
    virtual void endFrame() {}                // stage 7, after destroys and a scene load
    virtual void sceneLoaded() {}             // after a scene's objects have woken
    virtual void reset() {}                   // a new process: back to the launch state
};

}  // namespace wl

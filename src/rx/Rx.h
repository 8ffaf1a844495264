#pragma once

// Everything of the stream library in one include.
//
//   rx::ReturnUnit()
//       .FlatMap([this](rx::Unit) { return panel->Show(); })     // next step once the panel is shown
//       .FlatMap([](rx::Unit) { return rx::Timer(0.2).AsUnit(); })
//       .Subscribe([this](rx::Unit) { Done(); })
//       .AddTo(*this);                                           // ends when this component is destroyed
#include "rx/AsyncSubject.h"
#include "rx/CompositeDisposable.h"
#include "rx/Disposable.h"
#include "rx/DisposableOwner.h"
#include "rx/FrameScheduler.h"
#include "rx/FromRoutine.h"
#include "rx/Observable.h"
#include "rx/Observer.h"
#include "rx/Return.h"
#include "rx/Subject.h"
#include "rx/Timer.h"
#include "rx/UnhandledError.h"
#include "rx/Unit.h"
#include "rx/WhenAll.h"

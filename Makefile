# The two commands: `make run` plays in a window on a desktop (the demo without a display),
# `make test` runs every test (default, then asan, then a short run of each fuzz target; the
# window's tests under Xvfb).
PACKAGES := cmake ninja-build g++ pkg-config libbullet-dev librecast-dev libsqlite3-dev \
            libcurl4-openssl-dev nlohmann-json3-dev libstb-dev libgtest-dev libgmock-dev \
            libbenchmark-dev ccache libsdl2-dev libepoxy-dev libimgui-dev fonts-dejavu-core xvfb xauth \
            libgl1-mesa-dri clang libclang-rt-14-dev
JOBS ?= $(shell nproc)

# Only for `make bench-peer`: the other engine the peer benchmark is compared with.
PEER_PACKAGES := godot3 xvfb xauth

# Seconds each fuzz target runs in `make fuzz` (`make test` runs each for WHISKER_FUZZ_SECONDS).
FUZZ_SECONDS ?= 180

.PHONY: run test fuzz bench bench-peer monkey kills deps build build-asan build-fuzz check clean

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./build/default/whisker window; else ./build/default/whisker demo; fi

test: build build-asan build-fuzz
	ctest --preset default -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS, side by side. What they find is kept in build/fuzz/fuzz/:
# new inputs in found/NAME, crashes in artifacts/ (fuzz/README.md says what to do with one).
fuzz: build-fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --preset fuzz -j $(JOBS) --timeout $$(( $(FUZZ_SECONDS) + 300 ))

# A long random-input run under the sanitizers: STEPS commands (default 20000) from SEED
# (default: the time, printed so a failure can be replayed).
monkey: build-asan
	@seed=$${SEED:-$$(date +%s)}; echo "monkey seed $$seed"; \
	WHISKER_MONKEY_STEPS=$${STEPS:-20000} WHISKER_MONKEY_SEED=$$seed ./build/asan/tests/app_tests --gtest_filter='Monkey.*'

# The kill test at length under the sanitizers: KILLS runs of the shipped walkthrough (default
# 1000) killed at moments drawn from SEED (default: the time, printed so a failure can be replayed).
kills: build-asan
	@seed=$${SEED:-$$(date +%s)}; echo "kill seed $$seed"; \
	WHISKER_KILLS=$${KILLS:-1000} WHISKER_KILL_SEED=$$seed ./build/asan/tests/app_tests --gtest_filter='Kills.*'

bench: deps
	cmake --preset default >/dev/null
	cmake --build --preset default --target whisker_bench -j $(JOBS)
	./build/default/bench/whisker_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

# The synthetic scene in this engine and in Godot 3, in one run (bench/peer/run.sh).
bench-peer:
	$(MAKE) deps PACKAGES="$(PACKAGES) $(PEER_PACKAGES)"
	cmake --preset default >/dev/null
	cmake --build --preset default --target whisker_bench -j $(JOBS)
	bash bench/peer/run.sh

check: build
	./build/default/whisker check

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# The libFuzzer targets, built with clang (fuzz/).
build-fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

# Installs the Debian packages that are missing (as root), or prints the line to run.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages. Run:"; echo "  sudo apt-get install -y $$missing" | tr '\n' ' '; echo; exit 1; \
	  fi; \
	fi

clean:
	rm -rf build

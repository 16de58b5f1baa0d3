# make run  — installs missing Debian packages, builds build/zandrift, starts it
# make test — the same build with warnings as errors, then every test (CI);
#             then the unit tests again in a second build with AddressSanitizer
#             and UndefinedBehaviorSanitizer (clang), and a bounded run of
#             every libFuzzer target there
# make sanitize — that second part alone
# make install — cmake --install: the program, ZANDRIFT.TXT and the manual
#                page under PREFIX (default /usr/local), below DESTDIR if set
BUILD := build
SANITIZE_BUILD := build-asan
# Light optimisation and line tables only: the sanitized build is compiled
# from scratch in every CI run, and its reports still name file and line.
SANITIZE_OPTIMISE := -O1 -gline-tables-only
SANITIZE_CXX := clang++-14
# The sanitized unit tests run in this many processes side by side (started
# by xargs: a shell's background job would ignore SIGINT and SIGQUIT, which
# the signal tests send). The
# exhaustive check of the exact digits of whole binades is left to the
# ordinary build: under the sanitizers it alone would take most of the run.
SANITIZE_SHARDS := 2
SANITIZE_SKIPPED_TESTS := ExactDigitsOfTest.MatchesTheExactReferenceOverWholeBinades
JOBS := $(shell nproc 2>/dev/null || echo 2)
PACKAGES := g++ cmake make pkg-config libncurses-dev libgtest-dev googletest \
            libasound2-dev tmux ngspice libcli11-dev nlohmann-json3-dev groff-base \
            libeigen3-dev librsvg2-bin libfmt-dev clang-14 libclang-rt-14-dev llvm-14
# Warnings are errors where the tests run, so CI refuses new ones; other
# targets keep what the build directory was configured with.
WERROR :=
test: WERROR := ON
PREFIX := /usr/local
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build run test sanitize install clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  $(if $(WERROR),-DZANDRIFT_WERROR=$(WERROR))
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/zandrift

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 300
	$(MAKE) --no-print-directory sanitize WERROR=$(WERROR)

# The unit tests (the end-to-end tests stay with the ordinary build) and the
# fuzz targets, built with the sanitizers; the first report fails the run.
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Sanitize \
	      -DCMAKE_CXX_FLAGS_SANITIZE="$(SANITIZE_OPTIMISE)" \
	      -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX) -DZANDRIFT_FUZZ=ON \
	      $(if $(WERROR),-DZANDRIFT_WERROR=$(WERROR))
	cmake --build $(SANITIZE_BUILD) -j$(JOBS) --target zandrift_tests zandrift_fuzzers
	cd $(SANITIZE_BUILD)/tests && \
	export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	       UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	       GTEST_TOTAL_SHARDS=$(SANITIZE_SHARDS) && \
	  seq 0 $$(($(SANITIZE_SHARDS) - 1)) | xargs -P $(SANITIZE_SHARDS) -I{} sh -c \
	    'GTEST_SHARD_INDEX={} ./zandrift_tests --gtest_brief=1 \
	       --gtest_filter=-$(SANITIZE_SKIPPED_TESTS) >shard{}.log 2>&1; \
	     status=$$?; cat shard{}.log; exit $$status'
	tests/fuzz/run_fuzzers.sh $(SANITIZE_BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)

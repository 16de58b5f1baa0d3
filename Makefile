# make run  — installs missing Debian packages, builds build/zandrift, starts it
# make test — the same build with warnings as errors, then every test (CI)
# make install — cmake --install: the program, ZANDRIFT.TXT and the manual
#                page under PREFIX (default /usr/local), below DESTDIR if set
BUILD := build
JOBS := $(shell nproc 2>/dev/null || echo 2)
PACKAGES := g++ cmake make pkg-config libncurses-dev libgtest-dev googletest \
            libasound2-dev tmux ngspice libcli11-dev nlohmann-json3-dev groff-base \
            libeigen3-dev librsvg2-bin libfmt-dev
# Warnings are errors where the tests run, so CI refuses new ones; other
# targets keep what the build directory was configured with.
WERROR :=
test: WERROR := ON
PREFIX := /usr/local
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build run test install clean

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

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
